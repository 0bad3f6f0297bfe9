// Text measured by the browser with the bundle's faces (web/measure.js), so
// the core fits texts to what the canvas will draw. As the desktop's, every
// figure is measured at the whole output pixels the text is drawn at
// (`textPixels`), and the lines' metrics are the faces' own from their files
// (`FaceMetrics`, the desktop text library's rule), once the page has handed
// them over; until then, the browser's.
#pragma once

#include <optional>

#include "engine/TextMeasure.h"
#include "platform/portable/FaceMetrics.h"

namespace tv::web {

class WebTextMeasure : public TextMeasure {
public:
    void setOutputScale(float outputScale) { scale_ = outputScale > 0 ? outputScale : 1; }
    float outputScale() const { return scale_; }
    void setFace(Font face, const FaceMetrics& metrics) { faces_[int(face)] = metrics; }

    float lineWidth(const std::string& text, Font face, float size, bool bold) override;
    float lineHeight(Font face, float size) override;
    Ink ink(const std::string& line, Font face, float size, bool bold) override;

    // How a text of `size` is drawn, in output pixels: its size (0: not
    // drawn), from a line's top to its baseline, and from one line's top to the next.
    struct Drawn {
        int px = 0, ascent = 0, lineSkip = 0;
    };
    Drawn drawn(Font face, float size);

private:
    int pixels(float size) const;
    FaceMetrics::Line line(Font face, int px);
    std::optional<FaceMetrics> faces_[3];
    float scale_ = 1;
};

}  // namespace tv::web
