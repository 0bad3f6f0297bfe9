// The one command line of the window, the headless driver and the tour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/CommandLine.h"

using tv::CommandLine;
using tv::parseCommandLine;
using tv::RunMode;

TEST(CommandLine, UsableLinesSetTheModeAndItsOptions) {
    struct Case {
        // The words after the program's name, already split as a shell would hand them over.
        std::vector<std::string> args;
        RunMode mode;
        // Looks at the fields this line should have set; mode and error are compared for each case
        // in the loop.
        void (*check)(const CommandLine&);
    };
    const Case cases[] = {
        {{}, RunMode::Window,
         [](const CommandLine& c) {
             // An empty line means the window with nothing chosen: a width of 0 stands for no
             // --size given.
             EXPECT_EQ(c.width, 0);
             EXPECT_FALSE(c.fullscreen);
             EXPECT_TRUE(c.assetDir.empty());
         }},
        {{"--fullscreen", "--size", "1280x768", "--vsync", "--storage", "/s"}, RunMode::Window,
         [](const CommandLine& c) {
             EXPECT_TRUE(c.fullscreen);
             EXPECT_TRUE(c.vsync);
             EXPECT_EQ(c.width, 1280);
             EXPECT_EQ(c.height, 768);
             EXPECT_EQ(c.storageDir, "/s");
         }},
        {{"--size=320x192", "--assets=/a b"}, RunMode::Window,
         [](const CommandLine& c) {
             // The form with "=" works like the form with a separate word. 320x192 is the smallest
             // size accepted, and the space in the folder's name survives because nothing splits
             // the word again.
             EXPECT_EQ(c.width, 320);
             EXPECT_EQ(c.height, 192);
             EXPECT_EQ(c.assetDir, "/a b");
         }},
        {{"--hidden", "--startup-marks", "--quit-at-menu"}, RunMode::Window,
         [](const CommandLine& c) { EXPECT_TRUE(c.hidden && c.startupMarks && c.quitAtMenu); }},
        {{"--headless"}, RunMode::Headless,
         [](const CommandLine& c) {
             // Without --script and --seed the headless mode falls back to the path "-" and seed
             // 1.
             EXPECT_EQ(c.scriptPath, "-");
             EXPECT_EQ(c.seed, 1u);
         }},
        {{"--script", "walk.txt", "--seed", "18446744073709551615", "--headless", "--storage", "/tmp/s"},
         RunMode::Headless,
         [](const CommandLine& c) {
             // --headless comes after --script and --seed here, so whether an option suits the
             // mode can be judged only once the whole line is read.
             EXPECT_EQ(c.scriptPath, "walk.txt");
             // The largest unsigned 64-bit number, 2^64 - 1, must come through unchanged; the
             // table of errors below has a number too large to fit.
             EXPECT_EQ(c.seed, 18446744073709551615u);
             EXPECT_EQ(c.storageDir, "/tmp/s");
         }},
        {{"--tour", "/tmp/tour", "--assets", "/b"}, RunMode::Tour,
         [](const CommandLine& c) {
             EXPECT_EQ(c.tourDir, "/tmp/tour");
             EXPECT_EQ(c.assetDir, "/b");
         }},
        // Help and the version answer whatever else the line holds.
        {{"--help", "--frobnicate"}, RunMode::Help, [](const CommandLine&) {}},
        {{"--headless", "--version"}, RunMode::Version, [](const CommandLine&) {}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        CommandLine cl = parseCommandLine(c.args);
        // An accepted line leaves the error empty, so callers can tell the outcome from that
        // field.
        EXPECT_EQ(cl.error, "");
        EXPECT_EQ(cl.mode, c.mode);
        c.check(cl);
    }
}

TEST(CommandLine, UnusableLinesSayWhy) {
    struct Case {
        std::vector<std::string> args;
        // The full text, compared exactly: a change of wording in the parser has to be repeated
        // here.
        std::string error;
    };
    // The rows cover unknown words, missing or unwanted values, options of another mode, two modes
    // at once, and bad numbers. 319x480 fails by one in width alone, and "1280x768x2" shows that
    // text left over after the height is refused.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"-x"}, "unknown option -x"},
        {{"walk.txt"}, "unexpected argument walk.txt"},
        {{"--headless", "--script"}, "--script needs a value: --script FILE"},
        {{"--vsync=yes"}, "--vsync takes no value"},
        {{"--seed", "7"}, "--seed is for --headless, not for the window"},
        {{"--headless", "--fullscreen"}, "--fullscreen is for the window, not for --headless"},
        {{"--tour", "/t", "--storage", "/s"}, "--storage is for the window and --headless, not for --tour"},
        {{"--headless", "--tour", "/t"}, "use one of --headless and --tour, not both (--tour)"},
        {{"--headless", "--seed", "seven"}, "--seed needs a whole number, e.g. --seed 7"},
        {{"--headless", "--seed", "-1"}, "--seed needs a whole number, e.g. --seed 7"},
        {{"--headless", "--seed", "99999999999999999999"}, "--seed needs a whole number, e.g. --seed 7"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT, at least 320x192, e.g. 1280x768"},
        {{"--size", "319x480"}, "--size needs WIDTHxHEIGHT, at least 320x192, e.g. 1280x768"},
        {{"--size", "1280x768x2"}, "--size needs WIDTHxHEIGHT, at least 320x192, e.g. 1280x768"},
    };
    for (const Case& c : cases) {
        // Names the case by its first word, so each row needs at least one argument.
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(parseCommandLine(c.args).error, c.error);
    }
}

TEST(CommandLine, AnErrorPointsToTheHelpAndTheVersionIsTheProjects) {
    const std::string text = tv::usageErrorText(parseCommandLine(std::vector<std::string>{"--frobnicate"}));
    // The error gets the program's name in front and a pointer to --help behind, each on a line of
    // its own.
    EXPECT_EQ(text, "tolvenira: unknown option --frobnicate\nTry 'tolvenira --help' for the list of options.\n");
    // Compared with the macro and not with a literal, so a new version number needs no change
    // here.
    EXPECT_EQ(tv::versionText(), std::string("tolvenira ") + TOLVENIRA_VERSION + "\n");
}
