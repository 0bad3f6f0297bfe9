// Words drawn inside a picture: the <text> elements of an SVG document, with
// what they inherit from the groups around them, and the document rewritten
// without them or with one of them alone, so that the text check can render
// each one's ink and measure it like any other text on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv::sdl {

struct SvgWord {
    std::string text;          // the words, entities decoded
    float fontSize = 0;        // in the document's units (0 when not given)
    bool bold = false;
    uint32_t fill = 0;         // 0xRRGGBB
    bool outlined = false;     // drawn with a stroke of a unit or more
    uint32_t stroke = 0;       // 0xRRGGBB, when outlined
};

class SvgWords {
public:
    explicit SvgWords(std::string svg);

    const std::vector<SvgWord>& words() const { return words_; }
    float width() const { return width_; }  // the document's width in its own units (0 when not given)
    // The document without any of its words.
    std::string bare() const;
    // The document with only word `k`.
    std::string alone(size_t k) const;

private:
    std::string svg_;
    std::vector<std::pair<size_t, size_t>> spans_;  // each <text>...</text>, in bytes
    std::vector<SvgWord> words_;
    float width_ = 0;
};

}  // namespace tv::sdl
