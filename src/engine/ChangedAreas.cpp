/*
 * Turns the rectangles gathered between two drawings into the few areas to paint again.
 * ChangeTracker::take passes them to mergeAreas, which cuts them to the stage, unites those that
 * overlap and may settle for one rectangle around them all. toPixels separately maps a design
 * rectangle to output pixels.
 */
#include "engine/ChangedAreas.h"

#include <cmath>

namespace tv {

namespace {

// Strict comparisons: rectangles that only share an edge, such as x 0 to 10 and 10 to 20, stay
// separate.
bool meets(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

// The part of `r` within `limit`; empty (w or h <= 0) when they do not meet.
Rect cut(const Rect& r, const Rect& limit) {
    const float x0 = std::max(r.x, limit.x), y0 = std::max(r.y, limit.y);
    return {x0, y0, std::min(r.right(), limit.right()) - x0, std::min(r.bottom(), limit.bottom()) - y0};
}

}  // namespace

PixelRect toPixels(const Rect& r, float scale, float offX, float offY) {
    // Edges are rounded, not the width: at scale 1.5 and no offset, x 1 to 3 gives 1.5 to 4.5, so
    // pixels 1 to 5.
    const int x0 = int(std::floor(offX + r.x * scale)), y0 = int(std::floor(offY + r.y * scale));
    const int x1 = int(std::ceil(offX + r.right() * scale)), y1 = int(std::ceil(offY + r.bottom() * scale));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::vector<Rect> mergeAreas(std::vector<Rect> rects, const Rect& stage) {
    std::vector<Rect> out;
    out.reserve(rects.size());
    for (const Rect& r : rects) {
        const Rect c = cut(r, stage);
        if (c.w > 0 && c.h > 0) out.push_back(c);
    }
    // Each rectangle swallows every one it meets, again after it grew, until none is left to meet.
    for (size_t i = 0; i < out.size(); ++i) {
        for (size_t j = 0; j < out.size();) {
            if (j == i || !meets(out[i], out[j])) {
                ++j;
                continue;
            }
            out[i] = unite(out[i], out[j]);
            out.erase(out.begin() + std::ptrdiff_t(j));
            // Erasing an earlier entry shifts the grown rectangle down one place, so i follows it.
            if (j < i) --i;
            j = 0;
        }
    }
    if (out.size() > 1) {
        float area = 0;
        Rect around = out[0];
        for (const Rect& r : out) {
            area += r.w * r.h;
            around = unite(around, r);
        }
        // The areas no longer overlap, so their plain sum is the area covered.
        if (area > kMostOfTheStage * stage.w * stage.h) out = {around};
    }
    return out;
}

ChangedAreas ChangeTracker::take(const Rect& stage) {
    ChangedAreas out;
    out.whole = whole_;
    out.rects = whole_ ? std::vector<Rect>{stage} : mergeAreas(std::move(rects_), stage);
    whole_ = false;
    // Needed on both paths: the whole case leaves rects_ untouched, and a moved-from vector has no
    // promised content.
    rects_.clear();
    return out;
}

}  // namespace tv
