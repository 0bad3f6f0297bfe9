// The program itself: help and version, a bad option, no bundle, no display.
// Each case starts the built program the way a person would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the program with `args` under `env` (words for env(1)); its leak report
// is turned off, the exit paths leave SDL's own allocations behind.
Outcome runProgram(const std::string& env, const std::string& args) {
    // Named after this process: other builds' test runs may run the same test at the same time.
    const std::string errFile =
        (std::filesystem::temp_directory_path() / ("tolvenira-program-test-" + std::to_string(::getpid()) + ".err"))
            .string();
    const std::string cmd = "env " + env + " ASAN_OPTIONS=detect_leaks=0 " + TOLVENIRA_BINARY + " " + args +
                            " 2>" + errFile + " </dev/null";
    Outcome o;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return o;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) o.out.append(buf, n);
    int st = ::pclose(p);
    o.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    o.err = s.str();
    std::filesystem::remove(errFile);
    return o;
}

}  // namespace

TEST(Program, AnswersEachWayItIsStarted) {
    struct Case {
        const char* what;
        std::string env, args;
        int status;
        std::vector<std::string> out, err;  // texts each must contain
    };
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
    const Case cases[] = {
        {"help", "", "--help", 0, {"Usage: tolvenira", "--headless", "--tour DIR", "--assets DIR", "xvfb-run"}, {}},
        {"version", "", "--version", 0, {std::string("tolvenira ") + TOLVENIRA_VERSION + "\n"}, {}},
        {"an unknown option", "", "--frobnicate", 2, {}, {"unknown option --frobnicate", "tolvenira --help"}},
        {"a bundle that is not there", "", "--tour /tmp --assets /nonexistent/tolvenira-bundle", 1, {},
         {"/nonexistent/tolvenira-bundle", "cannot start"}},
        {"no display", noDisplay, "", 1, {}, {"needs a display", "--headless", "--tour", "xvfb-run"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = runProgram(c.env, c.args);
        EXPECT_EQ(o.status, c.status) << o.err;
        for (const std::string& s : c.out) EXPECT_NE(o.out.find(s), std::string::npos) << s << " in:\n" << o.out;
        for (const std::string& s : c.err) EXPECT_NE(o.err.find(s), std::string::npos) << s << " in:\n" << o.err;
    }
}
