// Finding the bundle beside the program and telling what it lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "content/CueCatalogue.h"
#include "frontend/BundleLocation.h"

namespace fs = std::filesystem;

namespace {

// Picture keys handed to findBundle; SetUp writes one art/<key>.svg for each, and the "one
// picture" case deletes shell_b, so that key has to stay in the set.
const std::set<std::string> kKeys = {"shell_a", "shell_b"};

// An installed tree in a fresh folder: <root>/bin and a complete
// <root>/share/tolvenira with empty files where the sounds and pictures go.
struct BundleTest : ::testing::Test {
    fs::path root;
    fs::path bundle;

    void SetUp() override {
        // The test's name and the process id keep two tests, or two test runs at the same moment,
        // out of each other's folder.
        root = fs::temp_directory_path() /
               ("tolvenira-bundle-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid()));
        // Clearing first drops leftovers and lets a test call SetUp again to get a whole tree
        // back, as the table of missing parts does.
        fs::remove_all(root);
        bundle = root / "share" / "tolvenira";
        fs::create_directories(root / "bin");
        fs::create_directories(bundle / "sounds");
        fs::create_directories(bundle / "art");
        // The stream is closed when SetUp returns, so the manifest is complete on disk before a
        // test calls find().
        std::ofstream manifest(bundle / "cues.tsv");
        for (const tv::CueDef& c : tv::cueCatalogue()) {
            manifest << c.name << "\t400\t5000\n";
            // A nameless stream creates the empty file and closes it at the end of the statement.
            std::ofstream(bundle / "sounds" / (std::string(c.name) + ".ogg"));
        }
        for (const std::string& k : kKeys) std::ofstream(bundle / "art" / (k + ".svg"));
    }
    void TearDown() override { fs::remove_all(root); }

    // The two empty strings stand for no given folder and none from the environment, which leaves
    // the places derived from the program's folder, <root>/bin.
    tv::BundleReport find() { return tv::findBundle({"", "", (root / "bin").string()}, kKeys); }
};

// SetUp writes the manifest in catalogue order, so this cue is also the manifest's first line.
std::string firstCue() { return std::string(tv::cueCatalogue().front().name); }

}  // namespace

TEST(BundlePlaces, AGivenFolderIsTheOnlyPlaceElseBesideTheProgramThenTheBuildFolder) {
    // Each call drops the strongest source of the one before: the given folder beats the
    // environment's, and either of them rules out the places around the program.
    auto places = tv::bundlePlaces({"/given", "/from-env", "/opt/t/bin"});
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].dir, "/given");

    places = tv::bundlePlaces({"", "/from-env", "/opt/t/bin"});
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].dir, "/from-env");

    // With neither set, /opt/t/bin yields its sibling share/tolvenira first and its own assets
    // folder second; the order matters because the first is preferred.
    places = tv::bundlePlaces({"", "", "/opt/t/bin"});
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].dir, "/opt/t/share/tolvenira");
    EXPECT_EQ(places[1].dir, "/opt/t/bin/assets");
}

TEST_F(BundleTest, AWholeBundleBesideTheProgramIsUsed) {
    tv::BundleReport r = find();
    EXPECT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(fs::path(r.dir), bundle);
    EXPECT_EQ(r.message(), "");
}

TEST_F(BundleTest, EachMissingPartIsNamed) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, which is why they call
        // firstCue() and cannot use the local `cue`.
        void (*breakIt)(const fs::path& bundle);
        std::vector<std::string> missing;
    };
    const std::string cue = firstCue();
    const Case cases[] = {
        {"no manifest", [](const fs::path& b) { fs::remove(b / "cues.tsv"); }, {"cues.tsv"}},
        {"a cue left out of the manifest",
         [](const fs::path& b) {
             std::ifstream in(b / "cues.tsv");
             std::string first, rest, line;
             // The first line is read and dropped, the rest is written back, so exactly the first
             // cue is gone from the manifest while its sound file stays.
             std::getline(in, first);
             while (std::getline(in, line)) rest += line + "\n";
             in.close();
             std::ofstream(b / "cues.tsv") << rest;
         },
         {"cues.tsv: the cue " + cue}},
        {"one sound", [](const fs::path& b) { fs::remove(b / "sounds" / (firstCue() + ".ogg")); },
         {"sounds/" + cue + ".ogg"}},
        {"every sound", [](const fs::path& b) { fs::remove_all(b / "sounds"); }, {"sounds/ (every sound)"}},
        {"one picture", [](const fs::path& b) { fs::remove(b / "art" / "shell_b.svg"); }, {"art/shell_b.svg"}},
        {"every picture", [](const fs::path& b) { fs::remove_all(b / "art"); }, {"art/ (every picture)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the whole tree, so that each case lacks its own part and nothing from the case
        // before.
        SetUp();
        c.breakIt(bundle);
        tv::BundleReport r = find();
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(fs::path(r.dir), bundle);
        // The whole list is compared: a folder that is gone gives one entry for all its files, not
        // one per file.
        EXPECT_EQ(r.missing, c.missing);
        const std::string text = r.message();
        EXPECT_NE(text.find(bundle.string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.missing[0]), std::string::npos) << text;
    }
}

TEST_F(BundleTest, AnIncompleteInstalledBundleIsReportedNotPassedOverForTheBuildFolder) {
    // The build folder's place exists here, yet the report must still name the installed bundle,
    // which lacks its pictures.
    fs::create_directories(root / "bin" / "assets");
    fs::remove_all(bundle / "art");
    tv::BundleReport r = find();
    EXPECT_EQ(fs::path(r.dir), bundle);
    EXPECT_FALSE(r.ok());
}

TEST_F(BundleTest, WithoutABundleEveryPlaceLookedInIsNamed) {
    // bin/assets was never made, so with share gone neither place exists and dir stays empty.
    fs::remove_all(root / "share");
    tv::BundleReport r = find();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.dir, "");
    const std::string text = r.message();
    EXPECT_NE(text.find((root / "share" / "tolvenira").string()), std::string::npos) << text;
    EXPECT_NE(text.find((root / "bin" / "assets").string()), std::string::npos) << text;
    EXPECT_NE(text.find("--assets"), std::string::npos) << text;

    // A given folder that does not exist is named together with the option it came from.
    r = tv::findBundle({(root / "elsewhere").string(), "", (root / "bin").string()}, kKeys);
    EXPECT_NE(r.message().find((root / "elsewhere").string() + " (given with --assets)"), std::string::npos);
}

TEST_F(BundleTest, ALongListIsCutShortWithACount) {
    fs::remove_all(bundle / "sounds");
    // The folder is put back empty, so each sound is reported by itself and not as the single
    // entry for a missing folder.
    fs::create_directories(bundle / "sounds");
    tv::BundleReport r = find();
    ASSERT_EQ(r.missing.size(), tv::cueCatalogue().size());
    const std::string text = r.message();
    // The message lists eight entries and counts the rest: 20 missing would end in "and 12 more".
    // The catalogue must hold more than eight cues for this and for index 8 below.
    EXPECT_NE(text.find("and " + std::to_string(r.missing.size() - 8) + " more"), std::string::npos) << text;
    // Index 8 is the ninth entry, the first that has to be left out of the text.
    EXPECT_EQ(text.find(r.missing[8]), std::string::npos) << text;
}
