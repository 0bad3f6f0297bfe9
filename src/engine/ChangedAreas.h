// The parts of the stage that changed between two drawings, so that a front
// end draws only those again: rectangles in design units, merged until none
// overlaps another, or the whole stage.
#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace tv {

// When the merged rectangles cover more than this share of the stage, they
// become the one rectangle around them: cheaper to clip to than several.
inline constexpr float kMostOfTheStage = 0.6f;

// Whole output pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct ChangedAreas {
    bool whole = false;       // everything, the stage and what lies around it
    std::vector<Rect> rects;  // within the stage, none overlapping another; the stage when whole
    bool empty() const { return rects.empty(); }
    bool operator==(const ChangedAreas&) const = default;
};

// The pixels a design rectangle touches on an output of `scale` pixels per
// design unit whose stage starts at (offX, offY): outward to whole pixels.
PixelRect toPixels(const Rect& r, float scale, float offX, float offY);

// Rectangles within the stage (cut to it, empty ones dropped), merged until
// none overlaps another, then one rectangle when they cover most of the stage.
std::vector<Rect> mergeAreas(std::vector<Rect> rects, const Rect& stage);

// Gathers what changed between takes: a front end may draw less often than
// the list is built, so the areas of every list since the last drawing count.
class ChangeTracker {
public:
    void add(const Rect& r) { rects_.push_back(r); }
    void all() { whole_ = true; }
    bool pending() const { return whole_ || !rects_.empty(); }
    // What changed since the last take, and nothing from then on.
    ChangedAreas take(const Rect& stage);

private:
    bool whole_ = true;  // nothing is drawn before the first take
    std::vector<Rect> rects_;
};

}  // namespace tv
