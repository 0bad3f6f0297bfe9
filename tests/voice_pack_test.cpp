// Voice packs from outside: whatever a refused pack's manifest holds, the
// reason shown names it escaped and cut on a character's boundary.
#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8.h"
#include "voice/VoicePack.h"

using namespace tv::voice;

namespace {

bool wellFormed(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = tv::utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

TEST(VoicePackNames, ARefusedNameIsShownEscapedAndCutOnACharacter) {
    auto known = [](std::string_view cue) { return cue == "ta" || cue == "ba"; };
    auto manifestOf = [](const std::string& cue) { return std::string(kPackHeader) + "\n" + cue + " 4 00000000\n\nRIFF"; };
    // 38 bytes, then a three-byte character over the 40-byte mark.
    const std::string longName = std::string(38, 'x') + "\xe2\x80\xa6" + "tail";
    struct Case {
        const char* what;
        std::string cue;
        const char* shows;  // found in the reason
    };
    const Case cases[] = {
        {"NUL then a path", std::string("ta\0/../../pwned", 15), "ta\\x00/../../pwned"},
        {"terminal escape", "\x1b[31mmerah", "\\x1b[31mmerah"},
        {"bytes that are not UTF-8", "b\xff\xfe", "b\\xff\\xfe"},
        {"a character across the cut", longName, "xxxxxxxx"},
    };
    for (const Case& c : cases) {
        PackReading r = readPack(manifestOf(c.cue), known);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.problem.find(c.shows), std::string::npos) << c.what << ": " << r.problem;
        EXPECT_TRUE(wellFormed(r.problem)) << c.what << ": " << r.problem;
        for (unsigned char ch : r.problem) EXPECT_GE(ch, 0x20) << c.what;
        EXPECT_NE(r.problem, "nama bacaan tidak dikenal: ta") << c.what << ": names a real cue";
    }
}

}  // namespace
