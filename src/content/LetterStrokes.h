// The strokes of the 28 letters, as a teacher writes each one in its isolated
// form: the body first, right to left, then the dots and marks. Points are in
// design coordinates (the stage's 800 x 480) for the letter drawn in the
// lessons' Arabic face at its own size in `kTraceLetterBox`; the tracing
// screen, the tests and the stroke-against-ink check all read this table.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "content/LessonPages.h"

namespace tv {

struct TracePoint {
    float x = 0, y = 0;
};

struct TraceStroke {
    std::vector<TracePoint> points;  // from its start to its end; one point for a dot
    bool dot() const { return points.size() == 1; }
};

struct LetterTrace {
    int index = 0;                   // the letter's place on the letter page, 1..28
    const LetterDef* letter = nullptr;
    std::string_view key;            // "alif", "ba": the letter button's name without "btn_"
    float size = 0;                  // the Arabic face's size it is drawn at
    std::vector<TraceStroke> strokes;
};

// Where the letter is drawn: the text box, the letter centred in it by its
// ink (see docs/display-list.md).
struct TraceBox {
    float x, y, w, h;
};
inline constexpr TraceBox kTraceLetterBox{188, 20, 504, 440};
// Each letter's ink fits this height and width; most letters reach the
// height (three quarters of the stage), the widest ones the width.
inline constexpr float kTraceLetterHeight = 360, kTraceLetterWidth = 440;

// The letters in the letter page's order.
const std::vector<LetterTrace>& letterTraces();
const LetterTrace* findLetterTrace(std::string_view key);

// The letter's name as the bee says it: "huruf_" and the key.
std::string letterNameCue(const LetterTrace& t);

}  // namespace tv
