// A deterministic measure for tests and the driver: every letter has a fixed
// advance for its face, vowel marks none, so fitted sizes and line breaks
// are the same on every machine.
#pragma once

#include <cstdint>

#include "engine/TextMeasure.h"

namespace tv {

class HeadlessTextMeasure : public TextMeasure {
public:
    // Advances as fractions of the size.
    static constexpr float kLatin = 0.55f, kArabic = 0.5f, kSpace = 0.3f, kBold = 1.05f;
    static constexpr float kLineLatin = 1.25f, kLineArabic = 1.6f;

    float lineWidth(const std::string& text, Font face, float size, bool bold) override {
        float units = 0;
        for (size_t i = 0; i < text.size();) {
            uint32_t c = decode(text, i);
            if (c == ' ') units += kSpace;
            else if (isMark(c)) continue;
            else units += (c >= 0x0600 && c < 0x0700) || face != Font::Latin ? kArabic : kLatin;
        }
        return units * size * (bold ? kBold : 1.0f);
    }
    float lineHeight(Font face, float size) override {
        return size * (face == Font::Latin ? kLineLatin : kLineArabic);
    }

private:
    static bool isMark(uint32_t c) {
        return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED);
    }
    // One code point of UTF-8 at `i`, moving `i` past it; a stray byte counts as one letter.
    static uint32_t decode(const std::string& s, size_t& i) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        uint32_t c = n == 1 ? b : b & (0x7f >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        i += n;
        return c;
    }
};

}  // namespace tv
