// What a level file can hold when the app starts, and what the app must make
// of it: the game menu's field and stars, and the file after a game of level
// 1 scoring 100. One table for every front end's storage: the desktop's
// fault test runs it on a folder, the browser test on localStorage (through
// the `stored_score_cases` printer), and both give these answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv::testing {

struct StoredScoreCase {
    const char* name;
    std::optional<std::string> stored;  // level 1's file at start-up; none: no file
    std::optional<std::string> menuText;  // the game menu's field; none: not checked
    int stars;                            // on the game menu
    std::optional<std::string> after;     // the file after the game; none: as it was
    bool removedWhileRunning = false;     // the file goes while the game menu is shown
};

inline const std::vector<StoredScoreCase>& storedScoreCases() {
    static const std::vector<StoredScoreCase> cases = {
        {"missing", std::nullopt, "0", 0, "100"},
        {"empty", "", "", 0, "100"},
        {"garbage", "abc", "abc", 0, std::nullopt},
        {"binary", std::string("\0\xff\x01\x80", 4), "\\x00\\xff\\x01\\x80", 0, std::nullopt},
        {"NUL then a best", std::string("\0" "120", 4), "\\x00120", 0, std::nullopt},
        {"control bytes before a best", "\x1b[31m120", "\\x1b[31m120", 0, std::nullopt},
        {"over the read limit, all digits", std::string(2 << 20, '9'), "9999999999999999\xe2\x80\xa6", 4,
         std::nullopt},
        {"file deleted while running", "120", "120", 4, "100", true},
    };
    return cases;
}

}  // namespace tv::testing
