// Every picture the safari and the balloon game name has its SVG file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "driver/HeadlessApp.h"

using namespace tv;

namespace {

void collect(const std::vector<Sprite>& sprites, std::set<std::string>& keys) {
    for (const Sprite& s : sprites)
        if (!s.art.empty()) keys.insert(s.art);
}

void collect(const TimelineDef& t, std::set<std::string>& keys) {
    for (const Placement& p : t.placements) {
        if (!p.init.art.empty()) keys.insert(p.init.art);
        collect(p.init.sprites, keys);
    }
}

bool ours(const std::string& key) {
    for (const char* prefix : {"safari_", "games_balloon_"})
        if (key.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(SafariArt, EveryArtKeyOfTheseScreensHasItsFile) {
    HeadlessApp h;
    const Document& doc = h.app().doc;
    std::set<std::string> keys;
    collect(doc.root, keys);
    for (auto& [name, type] : doc.library) {
        collect(type->timeline, keys);
        for (auto& frame : type->frameArt) collect(frame, keys);
    }
    int checked = 0;
    for (const std::string& key : keys) {
        bool bee = key.rfind("shell_bee_", 0) == 0 && doc.findClipType("safari_mobil");
        if (!ours(key) && !bee) continue;
        ++checked;
        auto path = std::filesystem::path(TOLVENIRA_SOURCE_DIR) / "assets" / "art" / (key + ".svg");
        EXPECT_TRUE(std::filesystem::exists(path)) << key;
    }
    EXPECT_GT(checked, 20) << "the safari and balloon screens are installed";
}

}  // namespace
