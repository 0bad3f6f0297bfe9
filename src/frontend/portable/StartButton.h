// The first touch's button on a page (browsers start sound only inside a
// touch): a big round button under the preloader's count, placed by the
// page where this rule says, so every size of screen gets it in the same
// place on the stage.
#pragma once

#include "frontend/portable/Letterbox.h"

namespace tv {

struct RoundButton {
    float centreX = 0, centreY = 0, diameter = 0;  // output pixels
};

// Centred at (400, 412) of the design, below the preloader's count in its
// white bar, 120 design units across (72 CSS px on a phone whose stage is
// 288 px high).
inline RoundButton startButtonIn(const Letterbox& box) {
    constexpr float kX = 400, kY = 412, kDiameter = 120;
    RoundButton b;
    b.diameter = kDiameter * box.scale;
    b.centreX = box.offX + kX * box.scale;
    b.centreY = box.offY + kY * box.scale;
    return b;
}

}  // namespace tv
