// What every fuzz target checks of a refusal or a shown text, and how it stops.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Utf8.h"

namespace tv::fuzz {

inline void check(bool ok, const char* what, std::string_view input) {
    if (ok) return;
    std::fprintf(stderr, "%s, on the input \"%s\"\n", what, tv::escapeBytes(input.substr(0, 400)).c_str());
    std::abort();
}

// Printable on a screen and a terminal: no control byte, UTF-8 with no C1 control.
inline bool printable(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = tv::utf8Length(s, i);
        if (n == 0 || c < 0x20 || c == 0x7f) return false;
        if (n == 2 && c == 0xc2 && static_cast<unsigned char>(s[i + 1]) < 0xa0) return false;
        i += n;
    }
    return true;
}

}  // namespace tv::fuzz
