// The driver's script parser under a fuzzer. Any bytes at all: every line is
// either nothing (blank, comment), a refusal that prints safely on one line,
// or a command within the limits whose written form parses back into itself.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/ScriptCommand.h"
#include "fuzz_checks.h"
#include "engine/Utf8.h"

namespace {

using tv::fuzz::printable;

using tv::fuzz::check;

void checkLine(std::string_view line) {
    const tv::ScriptLimits limits = tv::ScriptLimits::oneDay(25);
    tv::ScriptLine p = tv::parseScriptLine(line, limits);
    if (p.refused()) {
        check(!p.command, "a refused line also gave a command", line);
        check(printable(p.refusal), "a refusal holds bytes a terminal would act on", line);
        return;
    }
    if (!p.command) return;
    const tv::ScriptCommand& c = *p.command;
    using tv::ScriptOp;
    if (c.op == ScriptOp::Frames) check(c.count >= 0 && c.count <= limits.maxFrames, "frames out of range", line);
    if (c.op == ScriptOp::Wait) check(c.count >= 0 && c.count <= limits.maxWaitMs, "wait out of range", line);
    if (c.op == ScriptOp::Random) check(c.r >= 0 && c.r < 1, "a draw outside [0, 1)", line);
    check(std::isfinite(c.x) && std::isfinite(c.y), "a coordinate that is not finite", line);
    std::string again = tv::formatScriptCommand(c);
    tv::ScriptLine back = tv::parseScriptLine(again, limits);
    check(back.command && *back.command == c, "the written form does not parse back", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Lines as the driver reads them: split at each newline.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        checkLine(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
