/*
 * Turns the caller's text sizes into whole output pixels with textPixels, measures at that size,
 * and divides the figures by scale_ on the way back; drawn() alone keeps output pixels. line()
 * picks the source of the vertical metrics, the face's own once set and the page's rounded ones
 * before, and lineHeight(), ink() and drawn() all go through it, so they agree on ascent and line
 * step.
 */
#include "frontend/web/WebTextMeasure.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "frontend/portable/TextPixels.h"

// Each at `px` pixels, in pixels.
EM_JS(double, tvjs_line_width, (const char* text, int face, int px, int bold), {
    return Module.tvPlatform.lineWidth(face, !!bold, px, UTF8ToString(text));
});
EM_JS(void, tvjs_line_metrics, (int face, int px, float* out), {
    const m = Module.tvPlatform.lineMetrics(face, px);
    HEAPF32[out >> 2] = m.ascent;
    HEAPF32[(out >> 2) + 1] = m.lineHeight;
});
// The rows of the drawn line's ink, from its baseline: [top, bottom), or none;
// a row holds ink where a pixel is at least `alpha` opaque.
EM_JS(int, tvjs_ink, (const char* text, int face, int px, int bold, int alpha, float* out), {
    const ink = Module.tvPlatform.ink(face, !!bold, px, UTF8ToString(text), alpha);
    if (!ink) return 0;
    HEAPF32[out >> 2] = ink[0];
    HEAPF32[(out >> 2) + 1] = ink[1];
    return 1;
});

namespace tv::web {

// At least 1, so a tiny size still has a width and a height; drawn() goes without this floor to
// report such a text as not drawn.
int WebTextMeasure::pixels(float size) const { return std::max(1, textPixels(size, scale_)); }

FaceMetrics::Line WebTextMeasure::line(Font face, int px) {
    if (const std::optional<FaceMetrics>& m = faces_[int(face)]) return m->at(px);
    float out[2] = {0, 0};
    tvjs_line_metrics(int(face), px, out);
    return {int(std::lround(out[0])), int(std::lround(out[1]))};
}

float WebTextMeasure::lineWidth(const std::string& text, Font face, float size, bool bold) {
    if (text.empty()) return 0;
    return float(tvjs_line_width(text.c_str(), int(face), pixels(size), bold ? 1 : 0)) / scale_;
}

float WebTextMeasure::lineHeight(Font face, float size) { return float(line(face, pixels(size)).lineSkip) / scale_; }

TextMeasure::Ink WebTextMeasure::ink(const std::string& text, Font face, float size, bool bold) {
    const int px = pixels(size);
    const FaceMetrics::Line l = line(face, px);
    float out[2] = {0, 0};
    // A text without ink reports the whole line's height as its rows.
    if (!tvjs_ink(text.c_str(), int(face), px, bold ? 1 : 0, kInkAlpha, out)) return {0, float(l.lineSkip) / scale_};
    // The page counts rows from the baseline; adding the ascent counts them from the line's top.
    // With ascent 20 and rows -14 to 3 at scale 2, the result is 3 to 11.5.
    return {(float(l.ascent) + out[0]) / scale_, (float(l.ascent) + out[1]) / scale_};
}

WebTextMeasure::Drawn WebTextMeasure::drawn(Font face, float size) {
    const int px = textPixels(size, scale_);
    if (px < 1) return {};
    const FaceMetrics::Line l = line(face, px);
    return {px, l.ascent, l.lineSkip};
}

}  // namespace tv::web
