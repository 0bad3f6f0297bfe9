// How every front end sizes and keeps the rasters of the bundle's pictures,
// and how much it keeps. One rule for the window and the page:
// - an upright picture whose size holds still (it was drawn at this size in
//   the last list, its art was not in the last list at all, or it was made
//   ahead at this size) is rasterised at exactly its pixel size, so it lands
//   pixel for pixel;
// - a turned picture whose size holds still (the menu's swaying bee) is
//   rasterised a little above its size (steps of 2 px below 64, 4 below 256,
//   8 below 1024, then 16), so it is scaled down by a few per cent at most and
//   both front ends' smoothing agrees;
// - a picture whose size keeps changing (a zoom) is rasterised at the next of
//   the steps 2^(1/4) apart (about 19 %, at least 8 px), so an animation is
//   not a new raster every frame;
// - no side above 8192 px.
// The caches hold about two screens of output pixels of pictures (4 to 48 MB)
// and one of texts (4 to 16 MB); a front end that makes pictures ahead of time
// (the page) may go one more screen (8 to 32 MB) over for those. Past the budget the
// rasters drawn longest ago go first, never one drawn in the last 30 frames
// or one made ahead and not yet due.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/DisplayList.h"

namespace tv {

inline constexpr int kMaxRasterSide = 8192;
inline constexpr int kSteppedRasterMin = 8;

// A raster side for `px` output pixels: exact (rounded), or stepped.
int exactRasterSide(double px);
int steppedRasterSide(double px);
int turnedRasterSide(double px);

struct RasterSize {
    int w = 0, h = 0;
    bool exact = false;  // drawn pixel for pixel when upright
    bool operator==(const RasterSize&) const = default;
};

// Which pictures of a list hold their size, list after list.
class RasterSizer {
public:
    // Before drawing `list` at `scale` output pixels per design unit.
    void next(const DisplayList& list, float scale);
    // A picture made ahead at `pw` x `ph` output pixels counts as held at that size.
    void expect(std::string_view art, double pw, double ph);
    // The raster for a picture of the list last given to `next`; 0 x 0 when
    // it is too small to draw (under half a pixel).
    RasterSize of(const PictureCommand& p) const;
    float scale() const { return scale_; }

private:
    static std::string id(std::string_view art, double pw, double ph);
    float scale_ = 1;
    std::unordered_set<std::string> shown_, steady_, expected_;
};

// Budgets that follow the output: about `screens` full screens of pixels, within [floor, cap] bytes.
size_t screenBudget(int pixelsW, int pixelsH, double screens, size_t floor, size_t cap);
size_t pictureBudget(int pixelsW, int pixelsH);
size_t aheadBudget(int pixelsW, int pixelsH);  // over the picture budget, for pictures made ahead
size_t textBudget(int pixelsW, int pixelsH);

// The frames a raster stays after it was last drawn (or until it is due), whatever the budget.
inline constexpr int64_t kKeepFrames = 30;
// Whether a raster last drawn (or due) at frame `lastUsed` may go at frame `frame`.
inline bool mayEvict(int64_t frame, int64_t lastUsed) { return frame - lastUsed > kKeepFrames; }

// `Map` values have `lastUsed` and `bytes`; `destroy(value)` frees the raster.
// Lets the oldest go until the cache is within `budget`; returns the bytes freed.
template <class Map, class Destroy>
size_t evictOverBudget(Map& map, size_t& bytes, size_t budget, uint64_t frame, Destroy destroy) {
    if (bytes <= budget) return 0;
    const size_t before = bytes;
    std::vector<typename Map::iterator> stale;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (mayEvict(int64_t(frame), int64_t(it->second.lastUsed))) stale.push_back(it);
    std::sort(stale.begin(), stale.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : stale) {
        if (bytes <= budget) break;
        bytes -= it->second.bytes;
        destroy(it->second);
        map.erase(it);
    }
    return before - bytes;
}

}  // namespace tv
