// Measuring text, and fitting a text into its box: one line if it fits, else
// lines broken at spaces, else a smaller size. Each front end measures with
// its real type faces; tests use a deterministic stand-in.
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace tv {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of one line of `text` at `size`, shaped as it is drawn, in design units.
    virtual float lineWidth(const std::string& text, Font face, float size, bool bold) = 0;
    // From one line's top to the next line's top.
    virtual float lineHeight(Font face, float size) = 0;
    // The rows one line's ink covers, marks included, from the line's top
    // (top < bottom); the whole line box where a measure cannot see its ink.
    struct Ink {
        float top = 0, bottom = 0;
    };
    virtual Ink ink(const std::string& line, Font face, float size, bool bold) {
        (void)line;
        (void)bold;
        return {0, lineHeight(face, size)};
    }
};

// Text sizes never shrink below this many design units.
inline constexpr float kSmallestTextSize = 6;

struct FittedText {
    float size = 0;                  // design units
    std::vector<std::string> lines;  // top to bottom; one line when it was not wrapped
    bool operator==(const FittedText&) const = default;
};

// Fits `text` at `size` into a box `boxW` x `boxH`: unchanged when one line
// fits, else broken at spaces when the lines fit the box, else tried again
// a step smaller (about 8 %, or straight to the width for a text without
// spaces), down to the smallest size.
FittedText fitText(TextMeasure& m, const std::string& text, Font face, bool bold, float size, float boxW,
                   float boxH);

// Greedy breaking at spaces into lines no wider than `boxW`; a single word
// wider than the box keeps a line of its own.
std::vector<std::string> wrapText(TextMeasure& m, const std::string& text, Font face, bool bold, float size,
                                  float boxW);

}  // namespace tv
