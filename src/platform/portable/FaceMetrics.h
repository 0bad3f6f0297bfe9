// A type face's line metrics from its font file: the horizontal header's
// ascender, descender and line gap in font units, and the rule that takes them
// to whole pixels at a size. The desktop's text library draws a line's
// baseline this far below its top and puts lines this far apart; the page
// draws its lines by the same figures, so both put every line in the same row.
#pragma once

#include <optional>
#include <string_view>

namespace tv {

struct FaceMetrics {
    int unitsPerEm = 0;
    int ascender = 0, descender = 0, lineGap = 0;  // font units; the descender below the baseline is negative

    // From a TrueType or OpenType file's bytes (its 'head' and 'hhea'
    // tables); none when they are missing, cut short or make no sense.
    static std::optional<FaceMetrics> read(std::string_view file);

    struct Line {
        int ascent = 0;    // whole pixels from a line's top to its baseline
        int lineSkip = 0;  // whole pixels from one line's top to the next line's top
    };
    // At `px` pixels to the em.
    Line at(int px) const;
};

}  // namespace tv
