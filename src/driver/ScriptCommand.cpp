/*
 * Turns one line of driver script into a typed command or a refusal, and a command back into a
 * line. The parser splits the line into words, picks a branch by the first one, and checks the
 * word count before it reads an argument. Small helpers convert the numbers and the quoted words;
 * they return nothing on bad input, which leaves the wording of the refusal to the branch. No
 * state is kept between lines. The formatter must use the same spellings as the parser, so a new
 * command needs a branch in both.
 */
#include "driver/ScriptCommand.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/Utf8.h"

namespace tv {

// With fps 30 this gives 2,592,000 frames and 86,400,000 ms.
ScriptLimits ScriptLimits::oneDay(int fps) {
    constexpr int64_t kDaySeconds = 24 * 60 * 60;
    return {kDaySeconds * fps, kDaySeconds * 1000};
}

namespace {

// The words are views into `line`, not copies, so they are valid only as long as its characters
// are. The `until` branch relies on this to find where the first word ends in the line.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> w;
    const char* space = " \t\v\f\r\n";
    size_t i = 0;
    while ((i = line.find_first_not_of(space, i)) != std::string_view::npos) {
        size_t e = line.find_first_of(space, i);
        if (e == std::string_view::npos) e = line.size();
        w.push_back(line.substr(i, e - i));
        i = e;
    }
    return w;
}

// `until`'s words: a scene or label with a space is written in double quotes
// ("menu bermain"); a bare word has no quote in it. Nothing when they are not
// well formed.
std::optional<std::vector<std::string>> untilWords(std::string_view rest) {
    std::vector<std::string> out;
    const char* space = " \t\v\f\r\n";
    size_t i = 0;
    while ((i = rest.find_first_not_of(space, i)) != std::string_view::npos) {
        if (rest[i] == '"') {
            size_t e = rest.find('"', i + 1);
            // Refuses a quote that is never closed, and an empty pair of quotes. An empty label
            // therefore can only mean that none was written.
            if (e == std::string_view::npos || e == i + 1) return std::nullopt;
            // The closing quote must end the word: "menu awal"x is refused instead of being read
            // as two words.
            if (e + 1 < rest.size() && std::string_view(space).find(rest[e + 1]) == std::string_view::npos)
                return std::nullopt;
            out.emplace_back(rest.substr(i + 1, e - i - 1));
            i = e + 1;
            continue;
        }
        size_t e = rest.find_first_of(space, i);
        if (e == std::string_view::npos) e = rest.size();
        std::string_view w = rest.substr(i, e - i);
        if (w.find('"') != std::string_view::npos) return std::nullopt;
        out.emplace_back(w);
        i = e;
    }
    return out;
}

// The reverse of untilWords for one word. It has no way to escape a quote and needs none for
// parsed commands, since untilWords never returns a word with a quote in it.
std::string untilWord(const std::string& w) {
    return w.find_first_of(" \t\v\f\r\n") == std::string::npos ? w : '"' + w + '"';
}

// Decimal digits only. Nothing when it is not a whole number; `tooLarge` when
// it is one greater than `max`, however many digits it has.
std::optional<int64_t> wholeNumber(std::string_view s, int64_t max, bool& tooLarge) {
    tooLarge = false;
    // The digit check also turns away signs, so "-5" is no number here and a count can't be
    // negative.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Both tests are needed. With a max of 3660, "3661" parses and fails the comparison, while a
    // number of thirty digits overflows and leaves v at 0, which only the error code shows.
    if (ec == std::errc::result_out_of_range || v > max) {
        tooLarge = true;
        return std::nullopt;
    }
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A finite decimal number ("nan" and "inf" are not).
std::optional<double> realNumber(std::string_view s) {
    // from_chars takes a minus sign but no plus, so the plus is removed by hand. The check for a
    // minus after it keeps "+-1" from being read as -1.
    bool plus = !s.empty() && s[0] == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || (plus && s[0] == '-')) return std::nullopt;
    double v = 0;
#if defined(__EMSCRIPTEN__)
    // Emscripten's C++ library has no floating-point from_chars; strtod in the
    // "C" locale (a WebAssembly module never sets another) reads the same
    // decimal numbers once hexadecimal ones are turned away.
    if (s.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    // strtod needs a terminated string, which a view doesn't promise.
    const std::string text(s);
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
#else
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars succeeds on "inf" and "nan", so the finite test has to turn them away. The end
    // test refuses leftovers, as in "1.5x".
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
#endif
    return v;
}

// A coordinate that fits in the runtime's float.
std::optional<float> coordinate(std::string_view s) {
    auto v = realNumber(s);
    // The range is checked while the value is still a double: 1e39 is finite there but too large
    // for a float, and converting it first would be undefined.
    if (!v || std::fabs(*v) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return float(*v);
}

struct Word {
    std::string_view text;
    ScriptOp op;
};
// Commands that take exactly one element name. Another command of that shape needs only a row here
// and its case in formatScriptCommand.
constexpr Word kNamed[] = {{"press", ScriptOp::Press}, {"release", ScriptOp::Release}, {"click", ScriptOp::Click},
                           {"touch", ScriptOp::Touch}, {"tap", ScriptOp::Tap}};
constexpr Word kPointer[] = {{"down", ScriptOp::Down}, {"move", ScriptOp::Move}, {"up", ScriptOp::Up}};

}  // namespace

ScriptLine parseScriptLine(std::string_view line, const ScriptLimits& limits) {
    ScriptLine out;
    std::vector<std::string_view> w = words(line);
    // words never yields an empty view, so the first character exists. A # marks a comment only at
    // the start of the first word; later in the line it is part of an argument.
    if (w.empty() || w[0][0] == '#') return out;
    const std::string cmd(w[0]);
    // A refused line never carries a command, because each branch ends in either refuse or accept
    // and each of them fills one field.
    auto refuse = [&](const std::string& why) {
        out.refusal = why;
        return out;
    };
    auto accept = [&](ScriptCommand c) {
        out.command = std::move(c);
        return out;
    };
    // Counts the arguments without the command itself, and exactly, so extra words are refused
    // too. Branches must call it before they touch w[1] and beyond.
    auto need = [&](size_t n) { return w.size() == n + 1; };
    ScriptCommand c;

    if (cmd == "frames" || cmd == "wait") {
        bool frames = cmd == "frames";
        int64_t max = frames ? limits.maxFrames : limits.maxWaitMs;
        bool tooLarge = false;
        auto n = need(1) ? wholeNumber(w[1], max, tooLarge) : std::nullopt;
        // Must come before the test of n: a count that is too large also leaves n empty and would
        // otherwise get the less exact reason.
        if (tooLarge)
            return refuse(cmd + " " + escapeBytes(w[1]) + " is more than one day of app time (at most " +
                          std::to_string(max) + (frames ? " frames)" : " ms)"));
        if (!n) return refuse("expected a whole number after " + cmd);
        c.op = frames ? ScriptOp::Frames : ScriptOp::Wait;
        c.count = *n;
        return accept(c);
    }
    if (cmd == "days") {
        bool tooLarge = false;
        auto n = need(1) ? wholeNumber(w[1], kMaxDays, tooLarge) : std::nullopt;
        if (tooLarge) return refuse("days " + escapeBytes(w[1]) + " is more than " + std::to_string(kMaxDays));
        if (!n) return refuse("expected a whole number after days");
        c.op = ScriptOp::Days;
        c.count = *n;
        return accept(c);
    }
    for (const Word& named : kNamed) {
        if (cmd != named.text) continue;
        if (!need(1)) return refuse("expected an element name after " + cmd);
        c.op = named.op;
        c.name = std::string(w[1]);
        return accept(c);
    }
    if (cmd == "drag") {
        // need(3) guards the indexing, so a short line such as "drag ball 5" leaves x and y empty
        // and ends in the refusal.
        auto x = need(3) ? coordinate(w[2]) : std::nullopt;
        auto y = need(3) ? coordinate(w[3]) : std::nullopt;
        if (!x || !y) return refuse("expected: drag NAME X Y");
        c.op = ScriptOp::Drag;
        c.name = std::string(w[1]);
        c.x = *x;
        c.y = *y;
        return accept(c);
    }
    for (const Word& pointer : kPointer) {
        if (cmd != pointer.text) continue;
        auto x = need(2) ? coordinate(w[1]) : std::nullopt;
        auto y = need(2) ? coordinate(w[2]) : std::nullopt;
        if (!x || !y) return refuse("expected: " + cmd + " X Y");
        c.op = pointer.op;
        c.x = *x;
        c.y = *y;
        return accept(c);
    }
    if (cmd == "key") {
        if (!need(1) || w[1] != "back") return refuse("expected: key back");
        c.op = ScriptOp::KeyBack;
        return accept(c);
    }
    if (cmd == "random") {
        auto r = need(1) ? realNumber(w[1]) : std::nullopt;
        // The upper end is left out: 0 and 0.999 pass, 1 is refused.
        if (!r || !(*r >= 0 && *r < 1)) return refuse("expected a number R with 0 <= R < 1");
        c.op = ScriptOp::Random;
        c.r = *r;
        return accept(c);
    }
    if (cmd == "ads") {
        // Every allowed word is checked here, which lets the lines below treat anything but
        // "supported" as ready and anything but "yes" as no.
        if (!need(2) || (w[1] != "supported" && w[1] != "ready") || (w[2] != "yes" && w[2] != "no"))
            return refuse("expected: ads supported|ready yes|no");
        c.op = ScriptOp::Ads;
        c.ads = w[1] == "supported" ? AdsAnswer::Supported : AdsAnswer::Ready;
        c.yes = w[2] == "yes";
        return accept(c);
    }
    if (cmd == "part") {
        if (!need(2) || (w[1] != "hold" && w[1] != "arrive")) return refuse("expected: part hold|arrive NAME");
        c.op = ScriptOp::Part;
        c.name = std::string(w[2]);
        c.yes = w[1] == "arrive";
        return accept(c);
    }
    if (cmd == "dump") {
        if (!need(0)) return refuse("dump takes no arguments");
        c.op = ScriptOp::Dump;
        return accept(c);
    }
    if (cmd == "until") {
        // Starts again from the raw text after the command, because w has already split quoted
        // names at their spaces. The line until "menu awal" awal has four entries in w, but gives
        // the scene "menu awal" and the label "awal" here.
        auto rest = line.substr(size_t(w[0].data() + w[0].size() - line.data()));
        auto u = untilWords(rest);
        if (!u || u->empty() || u->size() > 2) return refuse("expected: until SCENE [LABEL] (in double quotes when it has a space)");
        c.op = ScriptOp::Until;
        c.name = (*u)[0];
        if (u->size() == 2) c.label = (*u)[1];
        return accept(c);
    }
    if (cmd == "shot") {
        if (!need(1)) return refuse("expected: shot FILE");
        c.op = ScriptOp::Shot;
        c.name = std::string(w[1]);
        return accept(c);
    }
    return refuse("unknown command " + escapeBytes(cmd));
}

std::string formatScriptCommand(const ScriptCommand& c) {
    // Seventeen significant digits are enough to read back the same double, and a float widened to
    // double survives as well. So 0.1 is written as 0.10000000000000001 and still compares equal
    // after parsing.
    auto real = [](double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return std::string(buf);
    };
    auto xy = [&] { return real(c.x) + " " + real(c.y); };
    switch (c.op) {
        case ScriptOp::Frames: return "frames " + std::to_string(c.count);
        case ScriptOp::Wait: return "wait " + std::to_string(c.count);
        case ScriptOp::Days: return "days " + std::to_string(c.count);
        case ScriptOp::Press: return "press " + c.name;
        case ScriptOp::Release: return "release " + c.name;
        case ScriptOp::Click: return "click " + c.name;
        case ScriptOp::Touch: return "touch " + c.name;
        case ScriptOp::Tap: return "tap " + c.name;
        case ScriptOp::Drag: return "drag " + c.name + " " + xy();
        case ScriptOp::Down: return "down " + xy();
        case ScriptOp::Move: return "move " + xy();
        case ScriptOp::Up: return "up " + xy();
        case ScriptOp::KeyBack: return "key back";
        case ScriptOp::Random: return "random " + real(c.r);
        case ScriptOp::Until: return "until " + untilWord(c.name) + (c.label.empty() ? "" : " " + untilWord(c.label));
        case ScriptOp::Ads:
            return std::string("ads ") + (c.ads == AdsAnswer::Supported ? "supported " : "ready ") + (c.yes ? "yes" : "no");
        case ScriptOp::Part: return std::string("part ") + (c.yes ? "arrive " : "hold ") + c.name;
        case ScriptOp::Dump: return "dump";
        case ScriptOp::Shot: return "shot " + c.name;
    }
    // The switch covers every operation, so this is reached only by a value outside the
    // enumeration.
    return "dump";
}

}  // namespace tv
