#include "frontend/web/WebTextMeasure.h"

#include <emscripten.h>

EM_JS(double, tvjs_line_width, (const char* text, int face, double size, int bold), {
    return Module.tvPlatform.lineWidth(face, !!bold, size, UTF8ToString(text));
});
EM_JS(double, tvjs_line_height, (int face, double size), { return Module.tvPlatform.lineHeight(face, size); });

EM_JS(void, tvjs_ink, (const char* text, int face, double size, int bold, float* out), {
    const ink = Module.tvPlatform.ink(face, !!bold, size, UTF8ToString(text));
    HEAPF32[out >> 2] = ink[0];
    HEAPF32[(out >> 2) + 1] = ink[1];
});

namespace tv::web {

float WebTextMeasure::lineWidth(const std::string& text, Font face, float size, bool bold) {
    return float(tvjs_line_width(text.c_str(), int(face), double(size), bold ? 1 : 0));
}

float WebTextMeasure::lineHeight(Font face, float size) { return float(tvjs_line_height(int(face), double(size))); }

TextMeasure::Ink WebTextMeasure::ink(const std::string& line, Font face, float size, bool bold) {
    float out[2] = {0, 0};
    tvjs_ink(line.c_str(), int(face), double(size), bold ? 1 : 0, out);
    return {out[0], out[1]};
}

}  // namespace tv::web
