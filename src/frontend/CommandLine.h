// The program's command line: one parser for the window, the headless driver
// and the tour, and the help that lists every option.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

enum class RunMode { Window, Headless, Tour, Help, Version };

struct CommandLine {
    RunMode mode = RunMode::Window;
    std::string assetDir;    // --assets DIR; empty: found beside the program
    std::string storageDir;  // --storage DIR; empty: the mode's default

    // The window.
    bool fullscreen = false;
    bool vsync = false;
    int width = 0, height = 0;  // --size WxH; 0: the window's default
    bool hidden = false;        // the benchmarks' switches
    bool startupMarks = false;
    bool quitAtMenu = false;
    bool testAds = false;  // --test-ads: the stand-in's test advertisements

    // The headless driver.
    std::string scriptPath = "-";  // "-": standard input
    uint64_t seed = 1;

    // The tour.
    std::string tourDir;

    // The headless driver and the tour: the device's language.
    std::string language = "id";

    // Why the command line cannot be used; empty when it can.
    std::string error;
};

// Reads the arguments after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& args);
CommandLine parseCommandLine(int argc, const char* const* argv);

std::string helpText();
// The manual page (roff), from the same option table as the help.
std::string manPage();
std::string versionText();
// The lines for a command line that cannot be used: the reason and where help is.
std::string usageErrorText(const CommandLine& cl);

// Exit statuses.
constexpr int kExitCannotStart = 1;  // no display, no or an incomplete bundle
constexpr int kExitUsage = 2;        // a bad option or a bad script line

}  // namespace tv
