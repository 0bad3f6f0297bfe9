// Well-formed UTF-8 and outside text made safe to print: for the driver's
// JSON and error lines and for log lines that quote outside text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tv {

// The length of the well-formed UTF-8 sequence starting at s[i], or 0.
inline size_t utf8Length(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    if (c < 0x80) return 1;
    size_t n = c < 0xc2 ? 0 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : c < 0xf5 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char lo = c == 0xe0 ? 0xa0 : c == 0xf0 ? 0x90 : 0x80;
    unsigned char hi = c == 0xed ? 0x9f : c == 0xf4 ? 0x8f : 0xbf;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
    return n;
}

// Outside text made safe for a terminal: control bytes, backslashes and bytes
// that are not UTF-8 become \xNN (a backslash \\); other UTF-8 passes unchanged.
std::string escapeBytes(std::string_view text);

// Outside text for a screen: escaped as `escapeBytes` does, and at most
// `maxBytes` long, cut between characters (never inside one or inside an
// escape), with "…" after a cut.
std::string shownText(std::string_view text, size_t maxBytes);

}  // namespace tv
