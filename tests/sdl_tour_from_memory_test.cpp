// The whole app read from a bundle held in memory: every tour stop, drawn by
// the offscreen renderer, while no file of the bundle exists on disk, gives
// the same pictures as the bundle's folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "frontend/sdl/Offscreen.h"
#include "frontend/sdl/Tour.h"
#include "platform/headless/MemoryAssets.h"
#include "platform/portable/Bundle.h"
#include "platform/portable/DirectoryAssets.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// Puts the process's bundle back however the test ends.
struct BundleRestored {
    std::string dir = tv::defaultAssetDir();
    ~BundleRestored() { tv::setDefaultAssetDir(dir); }
};

TEST(TourFromMemory, EveryStopIsDrawnFromTheBundleInMemoryWithNoFileOfItOnDisk) {
    BundleRestored restore;
    if (restore.dir.empty() || !fs::is_directory(fs::path(restore.dir) / "art")) GTEST_SKIP() << "no bundle in this build";
    tv::sdl::registerShotRenderer();
    // A folder of this run's own: other test programs may run this one at the same time.
    std::string pattern = (fs::path(::testing::TempDir()) / "tolvenira_tour_from_memory-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path work = pattern;
    struct Removed {
        fs::path dir;
        ~Removed() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } removed{work};

    // The tour from the bundle's folder.
    ASSERT_EQ(tv::sdl::runTour((work / "folder").string()), 0);

    // A copy of the bundle read into memory, then gone from the disk; the
    // process's bundle folder names the place where it was.
    const fs::path copy = work / "bundle";
    fs::copy(restore.dir, copy, fs::copy_options::recursive);
    auto memory = std::shared_ptr<tv::MemoryAssets>(tv::MemoryAssets::copyOf(tv::DirectoryAssets(copy.string())));
    fs::remove_all(copy);
    ASSERT_FALSE(fs::exists(copy));
    tv::setDefaultAssetDir(copy.string());
    tv::setDefaultAssets(memory);
    ASSERT_EQ(tv::sdl::runTour((work / "memory").string()), 0);
    tv::setDefaultAssets(nullptr);

    EXPECT_GT(memory->opened(), memory->files() / 4) << "the app read its files from the bundle in memory";
    const auto fromFolder = filesIn(work / "folder"), fromMemory = filesIn(work / "memory");
    ASSERT_EQ(fromFolder.size(), fromMemory.size());
    ASSERT_GT(fromFolder.size(), 20u);
    for (const auto& [name, png] : fromFolder) {
        auto it = fromMemory.find(name);
        ASSERT_NE(it, fromMemory.end()) << name;
        EXPECT_TRUE(it->second == png) << name << " differs when drawn from the bundle in memory";
    }
}

}  // namespace
