// Text measured by the browser with the bundle's faces (web/measure.js), so
// the core fits texts to what the canvas will draw.
#pragma once

#include "engine/TextMeasure.h"

namespace tv::web {

class WebTextMeasure : public TextMeasure {
public:
    float lineWidth(const std::string& text, Font face, float size, bool bold) override;
    float lineHeight(Font face, float size) override;
    Ink ink(const std::string& line, Font face, float size, bool bold) override;
};

}  // namespace tv::web
