/*
 * Measures text by asking the page's script, with the face passed as its integer value and sizes
 * widened to double for the call.
 */
#include "frontend/web/WebTextMeasure.h"

#include <emscripten.h>

// The script gets a real boolean for bold, not 0 or 1.
EM_JS(double, tvjs_line_width, (const char* text, int face, double size, int bold), {
    return Module.tvPlatform.lineWidth(face, !!bold, size, UTF8ToString(text));
});
EM_JS(double, tvjs_line_height, (int face, double size), { return Module.tvPlatform.lineHeight(face, size); });

namespace tv::web {

float WebTextMeasure::lineWidth(const std::string& text, Font face, float size, bool bold) {
    return float(tvjs_line_width(text.c_str(), int(face), double(size), bold ? 1 : 0));
}

float WebTextMeasure::lineHeight(Font face, float size) { return float(tvjs_line_height(int(face), double(size))); }

}  // namespace tv::web
