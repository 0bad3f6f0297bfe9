/*
 * Fits a text into a box by measuring it at a size, trying wrapped lines if it is too wide, then
 * repeating at a smaller size. All widths come from the caller's TextMeasure, so the result
 * depends on its faces.
 */
#include "engine/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace tv {

std::vector<std::string> wrapText(TextMeasure& m, const std::string& text, Font face, bool bold, float size,
                                  float boxW) {
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        std::string word = text.substr(i, j - i);
        i = j + 1;
        // Leading, trailing and repeated spaces give empty words, so they vanish from wrapped
        // lines.
        if (word.empty()) continue;
        if (line.empty()) {
            line = std::move(word);
            continue;
        }
        std::string longer = line + ' ' + word;
        if (m.lineWidth(longer, face, size, bold) <= boxW) {
            line = std::move(longer);
        } else {
            lines.push_back(std::move(line));
            line = std::move(word);
        }
    }
    // An empty or all-space text still yields one empty line.
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

FittedText fitText(TextMeasure& m, const std::string& text, Font face, bool bold, float size, float boxW,
                   float boxH) {
    FittedText out{std::max(1.0f, size), {text}};
    if (text.empty() || boxW <= 0) return out;
    const bool spaced = text.find(' ') != std::string::npos;
    for (int round = 0; round < 24; ++round) {
        const float w = m.lineWidth(text, face, out.size, bold);
        if (w <= boxW) return out;
        // A box height of zero or less turns wrapping off, leaving only shrinking.
        if (spaced && boxH > 0) {
            std::vector<std::string> lines = wrapText(m, text, face, bold, out.size, boxW);
            float widest = 0;
            for (auto& l : lines) widest = std::max(widest, m.lineWidth(l, face, out.size, bold));
            // The width is checked again because wrapText lets an overlong word stick out of its
            // line.
            if (lines.size() > 1 && widest <= boxW && float(lines.size()) * m.lineHeight(face, out.size) <= boxH) {
                out.lines = std::move(lines);
                return out;
            }
        }
        if (out.size <= kSmallestTextSize) return out;
        float next = std::min(out.size - 1, std::floor(out.size * 0.92f));
        // At size 24, a width of 200 in a box of 100 goes straight to 12 instead of 22.
        if (!spaced) next = std::min(next, std::max(kSmallestTextSize, std::floor(out.size * boxW / std::max(1.0f, w))));
        out.size = std::max(kSmallestTextSize, next);
    }
    return out;
}

}  // namespace tv
