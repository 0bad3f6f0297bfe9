// The verse fragments of the lesson table against the published Quran text:
// tools/quran_check.js reads the package quran-json with Node.js. Both must
// be installed (`npm install --no-save quran-json` at the repository root);
// without them these tests fail rather than pass unchecked.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/LessonContent.h"

using namespace tv;

namespace {

// One entry of the JSON array handed to the script; checkFragments() writes the fields under these
// same names as keys.
struct Fragment {
    std::string page, handler, arabic;
    int surah, ayah;
};

// Escapes only quotes and backslashes, so a"b becomes "a\"b". Control characters such as a newline
// would pass through and make the JSON invalid. Arabic text is safe to copy byte by byte, as no
// byte of a multi-byte UTF-8 character equals either escaped one.
std::string jsonString(const std::string& s) {
    std::string o = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') o += '\\';
        o += c;
    }
    return o + "\"";
}

struct RunResult {
    int status = -1;  // exit status, -1 when it did not run
    std::string output;
};

// Reads to the end of the output before pclose(), so the child cannot block on a full pipe.
// popen() goes through the shell, so a command that is not found gives status 127, while -1 means
// that popen() failed or there was no normal exit.
RunResult run(const std::string& command) {
    RunResult r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Writes the fragments to a file of this process and runs the check on it.
RunResult checkFragments(const std::vector<Fragment>& fragments, const std::string& tag) {
    namespace fs = std::filesystem;
    // The process id and the tag keep test processes running side by side, and the cases of one
    // test, from overwriting each other's file.
    fs::path file = fs::temp_directory_path() / ("tolvenira_verses_" + std::to_string(getpid()) + "_" + tag + ".json");
    {
        // The inner block closes the stream, and so flushes it, before the script reads the file.
        std::ofstream out(file);
        out << "[";
        for (size_t i = 0; i < fragments.size(); ++i) {
            const Fragment& f = fragments[i];
            out << (i ? ",\n" : "\n") << "{\"page\":" << jsonString(f.page) << ",\"handler\":" << jsonString(f.handler)
                << ",\"arabic\":" << jsonString(f.arabic) << ",\"surah\":" << f.surah << ",\"ayah\":" << f.ayah << "}";
        }
        out << "\n]\n";
    }
    std::string script = std::string(TOLVENIRA_SOURCE_DIR) + "/tools/quran_check.js";
    // 2>&1 brings error messages into the output too, which the tests print on failure.
    RunResult r = run("node '" + script + "' '" + file.string() + "' 2>&1");
    fs::remove(file);
    return r;
}

class ContentLessonsQuran : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() makes googletest skip the test body.
        RunResult node = run("node --version 2>&1");
        ASSERT_EQ(node.status, 0) << "Node.js is needed for the verse check and was not found (node on PATH); "
                                     "install Node.js 20 and run `npm install --no-save quran-json` at the repository root";
    }
};

std::vector<Fragment> tableFragments() {
    std::vector<Fragment> out;
    // A surah of 0 marks an item without a verse, which is left out.
    for (const LessonItemDef& it : lessonItems())
        if (it.surah > 0)
            out.push_back({std::string(it.page), std::string(it.handler), std::string(it.arabic), it.surah, it.ayah});
    return out;
}

TEST_F(ContentLessonsQuran, EveryFragmentStandsInItsVerse) {
    std::vector<Fragment> fragments = tableFragments();
    // The sum is 57, the same total the output is searched for below; a verse item added to or
    // removed from the table changes both.
    ASSERT_EQ(fragments.size(), 2u + 36u + 19u);
    RunResult r = checkFragments(fragments, "table");
    // Status 2 is the script's sign that it could not check at all, kept apart here from a
    // fragment that failed.
    ASSERT_NE(r.status, 2) << "the verse check could not run:\n" << r.output;
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("57 of 57 fragments stand"), std::string::npos) << r.output;
}

// The check itself tells a wrong fragment from a right one.
TEST_F(ContentLessonsQuran, CheckRejectsWrongFragments) {
    const std::string right = "قُلۡ هُوَ ٱللَّهُ أَحَدٌ";
    struct Case {
        const char* what;
        std::string arabic;
        int surah, ayah;
        bool stands;
    };
    // Each row that must fail departs from the first in one respect, so a check that ignored
    // order, vowels, gaps or the verse number would accept one of them.
    const Case cases[] = {
        {"the published words", right, 112, 1, true},
        {"the first words only", "قُلۡ هُوَ", 112, 1, true},
        {"another verse named", right, 112, 2, false},
        {"a verse that does not exist", right, 112, 9, false},
        {"words out of order", "هُوَ قُلۡ ٱللَّهُ أَحَدٌ", 112, 1, false},
        {"a word not in the verse", "قُلۡ هُوَ ٱللَّهُ وَاحِدٌ", 112, 1, false},
        {"a vowel changed", "قُلۡ هُوَ ٱللَّهِ أَحَدٌ", 112, 1, false},
        {"a word left out inside", "قُلۡ ٱللَّهُ أَحَدٌ", 112, 1, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // One fragment per run, so that the exit status belongs to this case alone.
        RunResult r = checkFragments({{"ber6c", "case", c.arabic, c.surah, c.ayah}}, std::to_string(n++));
        ASSERT_NE(r.status, 2) << "the verse check could not run:\n" << r.output;
        // With status 2 ruled out above, any other nonzero status counts as a rejection.
        EXPECT_EQ(r.status == 0, c.stands) << c.what << "\n" << r.output;
    }
}

}  // namespace
