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
// The picture rasters are held within about two screens of output pixels
// (4 to 96 MB: a screen's working set, its pictures upright, turned and
// zooming, up to a 3840 x 3125 canvas), at every moment (`RasterKeeper`); a front end that makes pictures
// ahead of time (the page) holds those within one more screen (8 to 32 MB)
// until they are drawn. Texts are kept within one screen (4 to 16 MB), never
// dropping one drawn in the last 30 frames.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The bytes of a raster of w x h pixels.
inline size_t rasterBytes(int w, int h) { return size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4; }

// Which picture rasters a front end holds and which it lets go, at every moment:
// - the rasters drawn stay within the picture budget: before one is made (or
//   one made ahead is first drawn), those drawn longest ago go until it fits;
//   never one the current frame draws. The budget is sized for a screen's
//   working set; a frame whose own pictures alone pass it (a dialog over a
//   whole screen) raises it to them and a quarter more for its animation's
//   other pictures, until a frame fits the budget again (`overshoots` counts
//   those frames), so no screen is made again frame after frame;
// - the rasters made ahead and not yet drawn stay within the ahead allowance
//   above it, held until they are due; one that does not fit is not made;
//   past its due frame an undrawn one counts as drawn when it was made.
// A raster is named by the front end (say "art w h") and counted at w x h x 4.
class RasterKeeper {
public:
    struct Wanted {
        std::string id;
        size_t bytes = 0;
    };
    // Returns the rasters to let go to be within a smaller budget at once.
    std::vector<std::string> setBudget(size_t drawn, size_t ahead = 0);
    // Starts a frame that draws `wanted`: those held are kept for it, and room
    // is made for the ones not held yet. Returns the rasters to let go.
    std::vector<std::string> beginFrame(const std::vector<Wanted>& wanted);
    // A raster drawn in this frame, made now or held. Returns the rasters to let go first.
    std::vector<std::string> use(const std::string& id, size_t bytes);
    // Whether a raster of `bytes` made ahead fits the allowance now.
    bool mayMakeAhead(size_t bytes) const { return aheadBytes_ + bytes <= ahead_; }
    // A raster made ahead (or being made), due within `frames` frames; false
    // (and not held) when it does not fit.
    bool madeAhead(const std::string& id, size_t bytes, int frames);
    // A raster the front end let go of itself (one that could not be made).
    void forget(const std::string& id);
    void endFrame() {
        ++frame_;
        current_.clear();
    }
    bool holds(const std::string& id) const { return held_.count(id) > 0; }
    size_t bytes() const { return drawnBytes_ + aheadBytes_; }
    size_t aheadBytes() const { return aheadBytes_; }
    size_t peak() const { return peak_; }
    size_t count() const { return held_.size(); }
    size_t budget() const { return budget_; }
    size_t limit() const { return std::max(budget_, raisedTo_); }  // the budget, or what a rich frame raised it to
    size_t aheadAllowance() const { return ahead_; }
    uint64_t overshoots() const { return overshoots_; }

private:
    struct Entry {
        size_t bytes = 0;
        uint64_t used = 0;  // the count of uses when last drawn (or made ahead)
        uint64_t due = 0;   // the frame a raster made ahead waits for
        bool ahead = false;
    };
    void settleDue();
    void makeRoom(size_t incoming, std::vector<std::string>& gone);
    void hold(const std::string& id, size_t bytes, std::vector<std::string>& gone);
    std::unordered_map<std::string, Entry> held_;
    std::unordered_set<std::string> current_;  // drawn in this frame
    size_t drawnBytes_ = 0, aheadBytes_ = 0, peak_ = 0;
    size_t budget_ = size_t(64) << 20, ahead_ = 0, raisedTo_ = 0;
    uint64_t frame_ = 0, uses_ = 0, overshoots_ = 0, overshotFrame_ = UINT64_MAX;
};

// Texts (and the desktop's parsed pictures): the frames one stays after it was last drawn, whatever the budget.
inline constexpr int64_t kKeepFrames = 30;
// Whether one last drawn at frame `lastUsed` may go at frame `frame`.
inline bool mayEvict(int64_t frame, int64_t lastUsed) { return frame - lastUsed > kKeepFrames; }

// The texts' cache: `Map` values have `lastUsed` and `bytes`; `destroy(value)` frees the texture.
// Lets the oldest not drawn in the last 30 frames go until the cache is within
// `budget`; returns the bytes freed.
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
