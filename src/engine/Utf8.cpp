#include "engine/Utf8.h"

#include <algorithm>
#include <cstdio>

namespace tv {

std::string escapeBytes(std::string_view text) {
    std::string out;
    auto hex = [&](unsigned char c) {
        char buf[5];
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
    };
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            // Doubled so that a backslash in the text cannot be mistaken for the start of an
            // escape.
            out += "\\\\";
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7f) {
            hex(c);
            ++i;
            continue;
        }
        size_t n = utf8Length(text, i);
        // C1 controls (U+0080..U+009F) act on terminals as much as the ASCII ones.
        bool c1 = n == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
        // A malformed byte is escaped alone and decoding resumes at the next one. U+0085 is well
        // formed but becomes \xc2\x85.
        if (n == 0 || c1) {
            for (size_t k = 0; k < (c1 ? 2 : 1); ++k) hex(static_cast<unsigned char>(text[i + k]));
            i += c1 ? 2 : 1;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string shownText(std::string_view text, size_t maxBytes) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = std::max<size_t>(1, utf8Length(text, i));
        // One character (or one byte that is none) at a time, escaped on its own.
        const std::string piece = escapeBytes(text.substr(i, n));
        if (out.size() + piece.size() > maxBytes) return out + "\xe2\x80\xa6";
        out += piece;
        i += n;
    }
    return out;
}

}  // namespace tv
