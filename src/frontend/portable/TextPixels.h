// The whole output pixels a text is drawn at: its fitted size in design units
// times the output's pixels per design unit, rounded; under one pixel it is
// not drawn. Both front ends measure and draw a text at this size, so a text
// fitted with their measure is drawn as it was measured.
#pragma once

#include <cmath>

namespace tv {

inline int textPixels(float size, float outputScale) { return int(std::lround(size * outputScale)); }

// A row of a drawn line holds ink where one of its pixels is at least this
// opaque (of 255): both front ends read a line's ink from its drawn rows with
// it, so an Arabic letter is centred by the same rows on each.
constexpr int kInkAlpha = 24;

}  // namespace tv
