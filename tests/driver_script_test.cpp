// The driver's script parser: every line becomes a typed command or a refusal
// "line N: reason" with status 2; counts worth more than one day of app time,
// numbers that are not finite and draws outside [0, 1) are refused; outside
// bytes in a refusal come out escaped.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "driver/ScriptCommand.h"

using namespace tv;

namespace {

// Checks the driver's script commands at two levels: parseScriptLine turns one line into a command
// or a refusal without an app, while runScript carries a whole script out on a HeadlessApp and
// reports through a status and two streams. The parser tests share these limits, in which 25
// frames a second make one day 86400 s * 25 = 2160000 frames, the bound quoted in the refusals.
// Tests that run scripts also read the app's clock, in microseconds, to tell whether a command
// really waited. The last test covers the escaping used when refusals quote input.
const ScriptLimits kDay = ScriptLimits::oneDay(25);

TEST(DriverScript, RefusesWhatItCannotHonour) {
    struct Case {
        std::string line;
        std::string reason;
    };
    // The large numbers sit at integer edges. 9223372036854775 ms is the most that still fits a
    // signed 64-bit count once multiplied by 1000 into microseconds, and one more overflows.
    // 4294967297 is 2^32 + 1, which cut to 32 bits would pass as a harmless 1, and 2147483648 is
    // one past the largest signed 32-bit value. 1e39 is finite as a double but beyond float's
    // range. Literals such as "\xff\xfe" "a\\b" are split because a hex escape would otherwise
    // swallow the following a or 2 as another digit.
    const Case cases[] = {
        {"wait 9223372036854776", "wait 9223372036854776 is more than one day of app time (at most 86400000 ms)"},
        {"wait 9223372036854775", "wait 9223372036854775 is more than one day of app time (at most 86400000 ms)"},
        {"wait 99999999999999999999999", "wait 99999999999999999999999 is more than one day of app time (at most 86400000 ms)"},
        {"wait 86400001", "wait 86400001 is more than one day of app time (at most 86400000 ms)"},
        {"frames 4294967297", "frames 4294967297 is more than one day of app time (at most 2160000 frames)"},
        {"frames 2147483648", "frames 2147483648 is more than one day of app time (at most 2160000 frames)"},
        {"frames 2160001", "frames 2160001 is more than one day of app time (at most 2160000 frames)"},
        {"frames -1", "expected a whole number after frames"},
        {"days 3661", "days 3661 is more than 3660"},
        {"days -1", "expected a whole number after days"},
        {"days", "expected a whole number after days"},
        {"wait 1.5", "expected a whole number after wait"},
        {"random nan", "expected a number R with 0 <= R < 1"},
        {"random -nan", "expected a number R with 0 <= R < 1"},
        {"random inf", "expected a number R with 0 <= R < 1"},
        {"random -0.1", "expected a number R with 0 <= R < 1"},
        {"move nan 3", "expected: move X Y"},
        {"down 1 inf", "expected: down X Y"},
        {"up 1e39 0", "expected: up X Y"},
        {"drag btn_x 1 +-2", "expected: drag NAME X Y"},
        {std::string("x\x1b[31mRED"), "unknown command x\\x1b[31mRED"},
        {std::string("x\0y", 3), "unknown command x\\x00y"},
        {"\xff\xfe" "a\\b", "unknown command \\xff\\xfea\\\\b"},
        {"\xc2\x9b" "2J", "unknown command \\xc2\\x9b2J"},
        {"press \x1b]0;t\x07", "no element named \\x1b]0;t\\x07 on screen"},
        {"until", "expected: until SCENE [LABEL] (in double quotes when it has a space)"},
        {"until menu awal awal", "expected: until SCENE [LABEL] (in double quotes when it has a space)"},
        {"until \"menu awal", "expected: until SCENE [LABEL] (in double quotes when it has a space)"},
        {"until \"\"", "expected: until SCENE [LABEL] (in double quotes when it has a space)"},
        {"until \"menu\"awal", "expected: until SCENE [LABEL] (in double quotes when it has a space)"},
        {"until me\"nu", "expected: until SCENE [LABEL] (in double quotes when it has a space)"},
        {"part hold", "expected: part hold|arrive NAME"},
        {"part keep safari", "expected: part hold|arrive NAME"},
        {"part hold safari bermain", "expected: part hold|arrive NAME"},
        {"part arrive kebun", "no bundle part kebun"},
        {"part hold \x1b[2J", "no bundle part \\x1b[2J"},
    };
    // One app serves the whole table, so its clock adds up over the cases and the check after the
    // loop covers them together.
    HeadlessApp h;
    h.app().start();
    for (const Case& c : cases) {
        std::istringstream s("frames 1\n" + c.line + "\ndump\n");
        std::ostringstream out, err;
        EXPECT_EQ(runScript(h, s, out, err), 2) << c.line;
        EXPECT_EQ(err.str(), "line 2: " + c.reason + "\n");
        EXPECT_EQ(out.str(), "") << "nothing after the refused line runs";
    }
    // 10 s in microseconds. Each of the 36 cases runs a single frame, about 1.4 s in all at 40 ms
    // a frame, whereas even the smallest oversized wait would add a whole day.
    EXPECT_LT(h.rt().nowUs(), 10'000'000) << "no refused wait ran";
}

TEST(DriverScript, AcceptsEveryCommandUpToTheLimits) {
    struct Case {
        const char* line;
        ScriptOp op;
    };
    const Case cases[] = {
        {"frames 2160000", ScriptOp::Frames}, {"wait 86400000", ScriptOp::Wait},  {"wait 0", ScriptOp::Wait},
        {"press a", ScriptOp::Press},         {"tap b", ScriptOp::Tap},           {"drag c -5 +7.25", ScriptOp::Drag},
        {"move 1e3 2", ScriptOp::Move},       {"key back", ScriptOp::KeyBack},    {"random 0", ScriptOp::Random},
        {"random 0.999999", ScriptOp::Random}, {"ads ready no", ScriptOp::Ads},   {"  dump\r", ScriptOp::Dump},
        {"shot out.png", ScriptOp::Shot},     {"until safari", ScriptOp::Until},
        {"until \"menu awal\" awal", ScriptOp::Until}, {"until  \"tentang pembuat\"\t\"a b\" ", ScriptOp::Until},
        {"days 3660", ScriptOp::Days},        {"days 0", ScriptOp::Days},
        {"part hold safari", ScriptOp::Part}, {"part arrive belajar", ScriptOp::Part},
    };
    for (const Case& c : cases) {
        // Only parsed, never run, so a day-long wait costs nothing here and the names need not
        // exist in an app.
        ScriptLine p = parseScriptLine(c.line, kDay);
        // Must be an ASSERT: the command is dereferenced on the next lines.
        ASSERT_TRUE(p.command) << c.line << ": " << p.refusal;
        EXPECT_EQ(p.command->op, c.op) << c.line;
        // Its written form parses back into the same command.
        ScriptLine again = parseScriptLine(formatScriptCommand(*p.command), kDay);
        ASSERT_TRUE(again.command) << formatScriptCommand(*p.command);
        // Compares the whole command, not just its op, so an argument lost or altered in writing
        // shows up, such as the -5 or +7.25 of the drag.
        EXPECT_EQ(*again.command, *p.command) << formatScriptCommand(*p.command);
    }
    // Blank and comment lines are a third outcome, neither command nor refusal, so a caller can't
    // take a missing command for an error.
    for (const char* quiet : {"", "   ", "# a comment", "#", "\t# x"}) {
        ScriptLine p = parseScriptLine(quiet, kDay);
        EXPECT_FALSE(p.command || p.refused()) << quiet;
    }
}

TEST(DriverScript, UntilReadsQuotedScenesAndLabels) {
    ScriptLine p = parseScriptLine("until \"menu bermain\"   loading2", kDay);
    ASSERT_TRUE(p.command) << p.refusal;
    EXPECT_EQ(p.command->name, "menu bermain");
    EXPECT_EQ(p.command->label, "loading2");
    // Quotes return only where a space needs them, and the run of three blanks shrinks to one: the
    // written form is normalised, not a copy of the input.
    EXPECT_EQ(formatScriptCommand(*p.command), "until \"menu bermain\" loading2");
}

// `until` runs display frames until the root timeline is in the scene (and
// within the label's stretch when one is named); one that is never reached
// fails the script after a bounded stretch of app time, saying where the app is.
TEST(DriverScript, UntilWaitsForTheScreenOrFailsSayingWhereTheAppIs) {
    struct Case {
        std::string script;
        int status;
        std::string error;  // what standard error says
    };
    // Taken from the constant, in whole seconds, so the expected messages follow a change of the
    // bound.
    const std::string limit = std::to_string(kUntilLimitMs / 1000);
    const Case cases[] = {
        {"until \"menu awal\" awal\n", 0, ""},
        {"until \"menu awal\" awal\npress btn_bermain\nuntil \"menu bermain\"\n", 0, ""},
        {"until \"menu awal\" awal\nuntil \"menu awal\"\n", 0, ""},  // already there: at once
        {"until \"menu awal\" awal\nuntil \"menu bermain\"\n", 2,
         "line 2: until menu bermain: not reached within " + limit +
             " s of app time (the app is at scene menu awal frame 1, label awal)\n"},
        {"until \"menu awal\" nosuchlabel\n", 2,
         "line 1: until menu awal nosuchlabel: not reached within " + limit +
             " s of app time (the app is at scene menu awal frame 1, label awal)\n"},
    };
    for (const Case& c : cases) {
        // A fresh app for each case, because the time checks below measure from its start.
        HeadlessApp h;
        h.app().start();
        std::istringstream s(c.script + "dump\n");
        std::ostringstream out, err;
        EXPECT_EQ(runScript(h, s, out, err), c.status) << c.script;
        EXPECT_EQ(err.str(), c.error) << c.script;
        if (c.status != 0) {
            EXPECT_EQ(out.str(), "") << "nothing after the failed line runs";
            // The limit is in milliseconds and the clock in microseconds, hence the factor of
            // 1000. The 60 s of slack above it leaves room for the start and for an earlier until
            // that succeeded.
            EXPECT_GE(h.rt().nowUs(), kUntilLimitMs * 1000) << "it waited out its bound";
            EXPECT_LE(h.rt().nowUs(), (kUntilLimitMs + 60'000) * 1000) << "and no longer";
            continue;
        }
        // The last until's screen is on show, and the app took no longer than it needed.
        EXPECT_EQ(h.root().scene().name, c.script.find("bermain") != std::string::npos ? "menu bermain" : "menu awal");
        // Counts from the app's start, so it includes the time taken to reach the first menu as
        // well as the press and the second until.
        EXPECT_LT(h.rt().nowUs(), 12'000'000) << c.script;
    }
}

// Valid multi-byte text passes untouched, while a malformed sequence is escaped byte by byte. E2
// announces three bytes but only two follow in all, and ED A0 80 would decode to U+D800, which
// UTF-8 does not allow.
TEST(DriverScript, EscapesControlAndNonUtf8BytesOnly) {
    EXPECT_EQ(escapeBytes("btn_benar"), "btn_benar");
    EXPECT_EQ(escapeBytes("\xd8\xa8\xd9\x8e"), "\xd8\xa8\xd9\x8e") << "Arabic text passes";
    EXPECT_EQ(escapeBytes(std::string("\t\n\x7f", 3)), "\\x09\\x0a\\x7f");
    EXPECT_EQ(escapeBytes("\xe2\x82"), "\\xe2\\x82") << "a cut-off sequence";
    EXPECT_EQ(escapeBytes("\xed\xa0\x80"), "\\xed\\xa0\\x80") << "a surrogate";
}

}  // namespace
