// Every picture the document names is drawn: each art key of every screen and
// library clip has its SVG file, and every clip type an element names exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ArtKeys.h"
#include "driver/HeadlessApp.h"

using namespace tv;

namespace {

TEST(Art, EveryKeyOfTheWholeDocumentHasItsPicture) {
    HeadlessApp h;
    const Document& doc = h.app().doc;
    const std::filesystem::path art = std::filesystem::path(TOLVENIRA_SOURCE_DIR) / "assets" / "art";
    const auto keys = tv::artKeys(doc);
    ASSERT_GT(keys.size(), 100u);
    for (const std::string& key : keys)
        EXPECT_TRUE(std::filesystem::exists(art / (key + ".svg"))) << key << ".svg is missing";
}

TEST(Art, EveryClipAnElementNamesIsInTheLibrary) {
    HeadlessApp h;
    const Document& doc = h.app().doc;
    auto check = [&](const TimelineDef& t, const std::string& where) {
        for (const Placement& p : t.placements)
            if (p.kind == ElementKind::Clip) {
                EXPECT_NE(doc.findClipType(p.init.clipType), nullptr)
                    << where << ": " << (p.name.empty() ? "(unnamed)" : p.name) << " names clip type \""
                    << p.init.clipType << "\"";
            }
    };
    check(doc.root, "the root");
    for (auto& [name, type] : doc.library) check(type->timeline, name);
}

}  // namespace
