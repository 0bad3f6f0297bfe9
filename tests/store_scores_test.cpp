// The best-score files: format, the number rule, saving only a better score,
// stars, and surviving bad files and interrupted writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "content/GameLevels.h"
#include "driver/HeadlessApp.h"
#include "platform/portable/DirectoryStorage.h"
#include "progress/LevelScoreStore.h"
#include "progress/NumberRule.h"
#include "progress/StarRating.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "tolvenira-test-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void put(const std::string& name, const std::string& content) const {
        std::ofstream(path / name, std::ios::binary) << content;
    }
};

const char* kFiles[] = {"levelsatu.txt", "leveldua.txt", "leveltiga.txt", "levelempat.txt", "levellima.txt"};

TEST(NumberRule, TextToNumber) {
    struct Case {
        const char* text;
        double value;  // NAN for not-a-number
    };
    const Case cases[] = {{"", 0},       {"   ", 0},     {"0", 0},         {"85", 85},     {" 120\n", 120},
                          {"007", 7},    {"2.5", 2.5},   {"-5", -5},       {"abc", NAN},   {"12a", NAN},
                          {"1 2", NAN},  {"\xef\xbb\xbf" "5", NAN},        {".", NAN},     {"1e3", NAN}};
    for (const Case& c : cases) {
        double v = scoreNumber(c.text);
        // Fed a byte at a time, as a long file is read, the rule gives the same.
        ScoreNumberReader bytes;
        for (const char* p = c.text; *p; ++p) bytes.feed(std::string_view(p, 1));
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(v)) << '"' << c.text << '"';
            EXPECT_TRUE(std::isnan(bytes.value())) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
            EXPECT_EQ(bytes.value(), c.value) << '"' << c.text << '"';
        }
    }
    // Long texts, far past the digits the reader keeps.
    EXPECT_EQ(scoreNumber(std::string(2 << 20, '0') + "85"), 85);
    EXPECT_EQ(scoreNumber("0." + std::string(3000, '0') + "1"), 0);
    EXPECT_EQ(scoreNumber("120" + std::string(2000, '0')), INFINITY);
    EXPECT_EQ(scoreNumber("1" + std::string(300, '0') + "." + std::string(900, '0')), 1e300);
    EXPECT_TRUE(std::isnan(scoreNumber(std::string(5000, '9') + "x")));
}

TEST(StarRating, ThresholdSets) {
    struct Case {
        double score;
        const StarThresholds* set;
        std::optional<int> stars;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {0, &StarSets::menu, 0},      {15, &StarSets::menu, 0},     {20, &StarSets::menu, 1},
        {60, &StarSets::menu, 2},     {80, &StarSets::menu, 3},     {120, &StarSets::menu, 4},
        {80, &StarSets::level2, 2},   {85, &StarSets::level2, 3},   {120, &StarSets::level4, 3},
        {130, &StarSets::level4, 4},  {60, &StarSets::level4, 1},   {65, &StarSets::level4, 2},
        {100, &StarSets::level5, 4},  {75, &StarSets::level5, 3},   {65, &StarSets::level5, 2},
        {100, &StarSets::menu, 3},    {125, &StarSets::menu, 4},    {-5, &StarSets::menu, std::nullopt},
        {nan, &StarSets::menu, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(StarRating::starsFor(c.score, *c.set), c.stars) << c.score;
    EXPECT_STREQ(StarRating::label(4), "empat");
    EXPECT_STREQ(StarRating::label(0), "nol");
}

TEST(LevelScoreStore, FirstStartCreatesFiveZerosAndLaterStartsLeaveThem) {
    TempDir dir;
    std::vector<std::string> log;
    DirectoryStorage storage(dir.path.string());
    LevelScoreStore store(storage, [&](const std::string& l) { log.push_back(l); });
    store.createMissing();
    for (const char* f : kFiles) EXPECT_EQ(dir.file(f), "0") << f;
    EXPECT_TRUE(log.empty());
    dir.put("leveldua.txt", "85");
    dir.put("leveltiga.txt", "");
    store.createMissing();
    EXPECT_EQ(log, std::vector<std::string>(5, "data sudah ada"));
    EXPECT_EQ(dir.file("leveldua.txt"), "85");
    EXPECT_EQ(dir.file("leveltiga.txt"), "") << "only existence is tested";
    // Only the five files, and no temporary file left behind.
    size_t n = 0;
    for (auto& e : fs::directory_iterator(dir.path)) {
        (void)e;
        ++n;
    }
    EXPECT_EQ(n, 5u);
}

TEST(LevelScoreStore, SavesOnlyAStrictlyBetterScore) {
    struct Case {
        const char* stored;
        double newScore;
        const char* text;
        const char* after;
    };
    const Case cases[] = {
        {"80", 120, "120", "120"},  // better: written exactly
        {"80", 80, "80", "80"},     // equal: untouched
        {"80", 60, "60", "80"},     // worse: untouched
        {"", 5, "5", "5"},          // empty reads as 0
        {"", 0, "0", ""},           // 0 is not better than an empty file
        {"abc", 200, "200", "abc"}, // not-a-number is never replaced
    };
    for (const Case& c : cases) {
        TempDir dir;
        DirectoryStorage storage(dir.path.string());
        LevelScoreStore store(storage, [](const std::string&) {});
        dir.put("levelsatu.txt", c.stored);
        double stored = scoreNumber(store.readBest(1));
        store.saveIfBetter(1, c.newScore, stored, c.text);
        EXPECT_EQ(dir.file("levelsatu.txt"), c.after) << "stored " << c.stored << ", new " << c.newScore;
    }
}

// Level 0 or one past the table used to fall back on level 1's file: a sixth
// level would have read and overwritten the first level's best.
TEST(LevelScoreStore, ALevelTheTableLacksIsRefusedAndLeavesEveryFile) {
    TempDir dir;
    std::vector<std::string> log;
    DirectoryStorage storage(dir.path.string());
    LevelScoreStore store(storage, [&](const std::string& l) { log.push_back(l); });
    store.createMissing();
    dir.put("levelsatu.txt", "40");
    for (int level : {0, kGameLevelCount + 1, -3}) {
        StoredBest b = store.readStored(level);
        EXPECT_EQ(b.state, FileState::Unreadable) << level;
        EXPECT_EQ(b.text, "?") << level;
        store.saveIfBetter(level, 999, 0, "999");
        EXPECT_EQ(LevelScoreStore::fileName(level), "") << level;
    }
    for (const GameLevel& row : kGameLevels)
        EXPECT_EQ(dir.file(std::string(row.scoreFile)), row.number == 1 ? "40" : "0") << row.scoreFile;
    ASSERT_EQ(log.size(), 1u) << "one warning, however often it is asked";
    EXPECT_EQ(log[0], "warning: there is no game level 0; its best score is neither read nor written");
    // The levels of the table still save.
    store.saveIfBetter(kGameLevelCount, 50, 0, "50");
    EXPECT_EQ(dir.file("levellima.txt"), "50");
}

TEST(LevelScoreStore, BadFilesReadSafely) {
    TempDir dir;
    DirectoryStorage storage(dir.path.string());
    LevelScoreStore store(storage, [](const std::string&) {});
    fs::create_directory(dir.path / "levelsatu.txt");                         // a directory
    dir.put("leveldua.txt", std::string("\x00\xff\x01\x80", 4));               // binary
    dir.put("leveltiga.txt", std::string(DirectoryStorage::kMaxRead + 10, '9'));  // huge
    // A directory is there but unreadable: it shows "?", whose number fails every comparison.
    EXPECT_EQ(store.readBest(1), "?");
    EXPECT_TRUE(std::isnan(store.readStored(1).value));
    EXPECT_TRUE(std::isnan(scoreNumber(store.readBest(2))));
    // A long file of digits keeps its value; its fields show the first digits.
    StoredBest huge = store.readStored(3);
    EXPECT_EQ(huge.text, "9999999999999999\xe2\x80\xa6");
    EXPECT_GT(huge.value, 1e300);
    EXPECT_EQ(store.readBest(4), "0") << "a missing file reads as 0";
    EXPECT_EQ(store.readStored(4).state, FileState::Missing);
    // Even a caller holding a lower stored best never writes over them.
    store.saveIfBetter(1, 50, 0, "50");
    store.saveIfBetter(3, 100, 0, "100");
    EXPECT_TRUE(fs::is_directory(dir.path / "levelsatu.txt"));
    EXPECT_EQ(dir.file("leveltiga.txt").size(), DirectoryStorage::kMaxRead + 10);
}

TEST(LevelScoreStore, UnwritableStorageLeavesTheAppUsableWithOneDebugLine) {
    TempDir dir;
    dir.put("blocker", "x");
    HeadlessOptions opts;
    opts.storageDir = (dir.path / "blocker" / "store").string();  // under a file: cannot exist
    HeadlessApp h(opts);
    h.app().start();
    h.rt().waitMs(6000);
    EXPECT_EQ(h.root().label(), "awal");
    ASSERT_EQ(h.host.lines.size(), 1u);
    EXPECT_NE(h.host.lines[0].find("cannot write"), std::string::npos);
    EXPECT_EQ(h.app().scores().readBest(2), "0");
}

// A write interrupted at any moment leaves the old or the new best, never an
// empty or partial file.
TEST(LevelScoreStore, KilledWritesLeaveOldOrNewContent) {
    TempDir dir;
    const std::string a = std::string(3000, '1'), b = std::string(5000, '2');
    dir.put("levelsatu.txt", a);
    std::mt19937 gen(7);
    std::set<std::string> seen;
    for (int round = 0; round < 40; ++round) {
        // The writer reports each finished write; the kill lands after a random
        // number of them, at whatever point the next write has reached, however busy
        // the machine is.
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(done[0]);
            DirectoryStorage storage(dir.path.string());
            for (int i = 0;; ++i) {
                storage.write("levelsatu.txt", i % 2 ? a : b);
                if (::write(done[1], "w", 1) != 1) ::_exit(0);
            }
        }
        ::close(done[1]);
        const int writes = std::uniform_int_distribution<int>(1, 6)(gen);
        char c;
        for (int i = 0; i < writes; ++i) ASSERT_EQ(::read(done[0], &c, 1), 1);
        ::usleep(std::uniform_int_distribution<int>(0, 300)(gen));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(done[0]);
        std::string now = dir.file("levelsatu.txt");
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        seen.insert(now);
    }
    EXPECT_EQ(seen.size(), 2u) << "the writer was interrupted at different points";
    // The next start clears what the interrupted writes left behind.
    DirectoryStorage next(dir.path.string());
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"levelsatu.txt"});
}

}  // namespace
