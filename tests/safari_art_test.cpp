// Every picture the safari and the balloon game name has its SVG file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/ArtKeys.h"
#include "driver/HeadlessApp.h"

using namespace tv;

namespace {

// Collects the art keys of the app's document and checks that those of the safari and balloon
// screens have an SVG under assets/art in the source tree. The keys are picked by how they begin.
bool ours(const std::string& key) {
    for (const char* prefix : {"safari_", "games_balloon_"})
        if (key.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(SafariArt, EveryArtKeyOfTheseScreensHasItsFile) {
    HeadlessApp h;
    const Document& doc = h.app().doc;
    const std::set<std::string> keys = tv::artKeys(doc);
    int checked = 0;
    for (const std::string& key : keys) {
        // Bee pictures carry another prefix, so they are let in separately, and only if the
        // document has the safari_mobil clip type.
        bool bee = key.rfind("shell_bee_", 0) == 0 && doc.findClipType("safari_mobil");
        if (!ours(key) && !bee) continue;
        ++checked;
        auto path = std::filesystem::path(TOLVENIRA_SOURCE_DIR) / "assets" / "art" / (key + ".svg");
        EXPECT_TRUE(std::filesystem::exists(path)) << key;
    }
    // Without a minimum count, an empty key set would pass.
    EXPECT_GT(checked, 20) << "the safari and balloon screens are installed";
}

}  // namespace
