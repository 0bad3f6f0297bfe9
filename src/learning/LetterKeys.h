// The letter keys of the letter page and of the tracing picker: seven a row,
// read from the right (alif at the top right), their centres a finger's
// target apart both ways (kMinTouchSide), so that each key's grown hit area
// meets its neighbours' and no more. The grid sits between the screen's title
// above and the controls along the foot of the stage.
#pragma once

#include <cstddef>

#include "engine/Element.h"
#include "engine/Geometry.h"

namespace tv::letterkeys {

inline constexpr float kSize = 76;                    // a key as drawn
inline constexpr float kStep = kMinTouchSide;         // from one key's centre to the next
inline constexpr float kRightCentre = 800 - kStep / 2;  // the rightmost column: its hit area reaches the edge
inline constexpr float kTopCentre = 84;                 // the top row, under the title
inline constexpr int kPerRow = 7;

// Key `i` (0 = alif) as drawn.
inline Rect keyAt(size_t i) {
    const float cx = kRightCentre - float(i % kPerRow) * kStep, cy = kTopCentre + float(i / kPerRow) * kStep;
    return {cx - kSize / 2, cy - kSize / 2, kSize, kSize};
}

// The title above the grid, clear of the top row: its box and size.
inline constexpr Rect kTitle{190, 0, 420, 44};
inline constexpr float kTitleSize = 32;

}  // namespace tv::letterkeys
