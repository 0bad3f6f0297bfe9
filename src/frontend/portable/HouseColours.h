// The house colours every front end paints outside the app's own pictures:
// the bars around the stage, the page behind it before the first frame, the
// installed web app's theme. Written once here; the site build reads this file
// for the page and its manifest, and the page's script asks the module.
#pragma once

#include <cstdint>

namespace tv::house {

// RGBA. The site build reads the lines below (tools/web-site.mjs): keep their form.
inline constexpr uint32_t kLetterbox = 0xfdf1d6ff;  // soft cream: the bars, the page behind the stage, the browser's bar and the installed app's theme
inline constexpr uint32_t kHoney = 0xf5a623ff;      // honey: the icon's round, the start button

// "#rrggbb" of an opaque colour.
inline constexpr char hexDigit(uint32_t v) { return "0123456789abcdef"[v & 0xf]; }
struct CssColour {
    char text[8];
};
inline constexpr CssColour css(uint32_t rgba) {
    CssColour c{};
    c.text[0] = '#';
    for (int i = 0; i < 6; ++i) c.text[1 + i] = hexDigit(rgba >> (28 - 4 * i));
    c.text[7] = '\0';
    return c;
}

}  // namespace tv::house
