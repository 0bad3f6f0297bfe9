// The driver's script language. Each line is parsed into a typed command
// before anything runs, and a line the driver cannot honour is refused with a
// reason: a count worth more than one day of app time, a number that is not
// finite, a draw outside 0 <= R < 1. Reasons show outside bytes escaped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Utf8.h"

namespace tv {

enum class ScriptOp {
    Frames, Wait,                            // count
    Days,                                    // count: the calendar moves on by whole days
    Press, Release, Click, Touch, Tap,       // name
    Drag,                                    // name, x, y
    Down, Move, Up,                          // x, y
    KeyBack, Random, Ads, Dump, Shot,        // -, r, ads, -, name (a file)
    Until,                                   // name (a scene), label (may be empty)
    Part,                                    // name (a bundle part), yes: arrived, no: held back
};

enum class AdsAnswer { Supported, Ready };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Dump;
    int64_t count = 0;  // frames, or milliseconds for a wait
    std::string name;   // an element's name, the shot's file, or a scene
    std::string label;  // until: the label within the scene; empty for any
    float x = 0, y = 0;
    double r = 0;       // the queued random draw
    AdsAnswer ads = AdsAnswer::Supported;
    bool yes = false;
    bool operator==(const ScriptCommand&) const = default;
};

// The most whole days one `days` line moves the calendar on: ten years.
inline constexpr int64_t kMaxDays = 3660;

// The largest counts a script may ask for: one day of app time.
struct ScriptLimits {
    int64_t maxFrames;
    int64_t maxWaitMs;
    static ScriptLimits oneDay(int fps);
};

// How long `until` waits at most before it fails: five minutes of app time,
// longer than any screen plays on its own.
inline constexpr int64_t kUntilLimitMs = 5 * 60 * 1000;

// One line's verdict: a command, nothing (a blank or comment line), or a refusal.
struct ScriptLine {
    std::optional<ScriptCommand> command;
    std::string refusal;  // set when the line is refused; safe to print
    bool refused() const { return !refusal.empty(); }
};

ScriptLine parseScriptLine(std::string_view line, const ScriptLimits& limits);
// The line that parses back into `c`.
std::string formatScriptCommand(const ScriptCommand& c);

}  // namespace tv
