// Voice packs saved to the share folder: a fresh temporary file made there
// alone, never through a link planted in the folder, then renamed into place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/portable/DirectoryShareFolder.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShareFolderSave, APlantedLinkIsNeverFollowed) {
    const fs::path root = fs::temp_directory_path() / ("tolvenira-share-" + std::to_string(::getpid()));
    const std::string name = "paket-suara.tvsuara";
    struct Case {
        const char* what;
        std::string linkName;  // planted in the share folder, pointing at the victim
    };
    const Case cases[] = {
        {"at the old temporary name", name + ".tmp"},
        {"at the pack's own name", name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::create_directories(root / "share");
        const fs::path victim = root / "victim.txt";
        std::ofstream(victim) << "keep me";
        fs::create_symlink(victim, root / "share" / c.linkName);
        tv::DirectoryShareFolder folder((root / "share").string());
        std::string where;
        ASSERT_TRUE(folder.save(name, "PACK BYTES", where)) << where;
        EXPECT_EQ(slurp(victim), "keep me");
        EXPECT_FALSE(fs::is_symlink(root / "share" / name));
        EXPECT_EQ(slurp(root / "share" / name), "PACK BYTES");
        // Nothing else of the save is left behind.
        for (const auto& e : fs::directory_iterator(root / "share")) {
            const std::string f = e.path().filename().string();
            EXPECT_TRUE(f == name || f == c.linkName) << f;
        }
    }
    fs::remove_all(root);
}

}  // namespace
