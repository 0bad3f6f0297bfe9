/*
 * Chooses the pixel size of each picture's raster and decides which rasters stay held. RasterSizer
 * compares a display list with the one before it: a size that held still gets a raster close to
 * it, a changing one a coarser step. RasterKeeper counts bytes in two groups, drawn and made
 * ahead, and returns the names of rasters to drop. A frame runs beginFrame, then use for what it
 * draws, then endFrame, which ends the protection of that frame's rasters.
 */
#include "frontend/portable/PictureRules.h"

#include <cmath>

namespace tv {

int exactRasterSide(double px) {
    if (!(px > 0)) return 1;
    return int(std::clamp(std::lround(px), 1L, long(kMaxRasterSide)));
}

// Rounds up to a power of 2^(1/4), then to a whole pixel: 100 gives 2^6.75, about 107.6, so 108.
// The small tolerance keeps a size already on a step where it is; 64 stays 64 instead of going to
// 77.
int steppedRasterSide(double px) {
    if (!(px > 0)) return kSteppedRasterMin;
    const double step = std::exp2(std::ceil(std::log2(px) * 4 - 1e-9) / 4);
    return int(std::clamp(std::ceil(step - 1e-9), double(kSteppedRasterMin), double(kMaxRasterSide)));
}

int turnedRasterSide(double px) {
    // Rounds up to a whole pixel, then to a multiple of the step: 70.2 gives 71, then 72.
    const int n = int(std::clamp(std::ceil(px - 1e-9), 1.0, double(kMaxRasterSide)));
    const int step = n < 64 ? 2 : n < 256 ? 4 : n < 1024 ? 8 : 16;
    return std::min(kMaxRasterSide, (n + step - 1) / step * step);
}

std::string RasterSizer::id(std::string_view art, double pw, double ph) {
    // Sizes are rounded, so 99.8 and 100.2 share a key. next cuts the art back out at the first
    // space, so an art name must hold none.
    return std::string(art) + ' ' + std::to_string(std::lround(pw)) + ' ' + std::to_string(std::lround(ph));
}

void RasterSizer::next(const DisplayList& list, float scale) {
    // A new scale changes the pixel sizes, so old keys no longer compare. With nothing remembered,
    // each picture of this list counts as new and therefore steady.
    if (scale != scale_) {
        shown_.clear();
        expected_.clear();
    }
    scale_ = scale;
    std::unordered_set<std::string> arts;
    for (const std::string& s : shown_) arts.insert(s.substr(0, s.find(' ')));
    std::unordered_set<std::string> shown;
    steady_.clear();
    for (const DrawCommand& c : list.commands) {
        const auto* p = std::get_if<PictureCommand>(&c);
        if (!p) continue;
        std::string key = id(p->art, std::fabs(p->box.w) * scale, std::fabs(p->box.h) * scale);
        if (shown_.count(key) || expected_.count(key) || !arts.count(p->art)) steady_.insert(key);
        shown.insert(std::move(key));
    }
    shown_ = std::move(shown);
}

void RasterSizer::expect(std::string_view art, double pw, double ph) {
    // Made ahead over the next seconds; a long run of screens starts afresh.
    if (expected_.size() > 1024) expected_.clear();
    expected_.insert(id(art, pw, ph));
}

RasterSize RasterSizer::of(const PictureCommand& p) const {
    const double pw = std::fabs(p.box.w) * scale_, ph = std::fabs(p.box.h) * scale_;
    if (pw < 0.5 || ph < 0.5) return {};
    if (steady_.count(id(p.art, pw, ph))) {
        if (p.rotation == 0) return {exactRasterSide(pw), exactRasterSide(ph), true};
        return {turnedRasterSide(pw), turnedRasterSide(ph), false};
    }
    return {steppedRasterSide(pw), steppedRasterSide(ph), false};
}

size_t screenBudget(int pixelsW, int pixelsH, double screens, size_t floor, size_t cap) {
    // Works in double so that large outputs do not overflow int. 1920 x 1080 at two screens is
    // 16,588,800 bytes; an empty output counts as one pixel and gets the floor.
    double b = double(std::max(pixelsW, 1)) * double(std::max(pixelsH, 1)) * 4.0 * screens;
    return std::clamp(size_t(b), floor, cap);
}

size_t pictureBudget(int w, int h) { return screenBudget(w, h, 2, size_t(4) << 20, size_t(96) << 20); }
size_t aheadBudget(int w, int h) { return screenBudget(w, h, 1, size_t(8) << 20, size_t(32) << 20); }
size_t textBudget(int w, int h) { return screenBudget(w, h, 1, size_t(4) << 20, size_t(16) << 20); }

}  // namespace tv

namespace tv {

std::vector<std::string> RasterKeeper::setBudget(size_t drawn, size_t ahead) {
    budget_ = drawn;
    ahead_ = ahead;
    raisedTo_ = 0;
    std::vector<std::string> gone;
    makeRoom(0, gone);
    for (auto it = held_.begin(); aheadBytes_ > ahead_ && it != held_.end();) {
        if (it->second.ahead) {
            aheadBytes_ -= it->second.bytes;
            gone.push_back(it->first);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    return gone;
}

// A raster due in frame 10 still counts as made ahead in frame 10 and moves over in frame 11. It
// keeps its old use count, so it can be among the first to go.
void RasterKeeper::settleDue() {
    for (auto& [id, e] : held_)
        if (e.ahead && e.due < frame_) {
            e.ahead = false;
            aheadBytes_ -= e.bytes;
            drawnBytes_ += e.bytes;
        }
}

void RasterKeeper::makeRoom(size_t incoming, std::vector<std::string>& gone) {
    const size_t most = limit();
    if (drawnBytes_ + incoming <= most) return;
    // Pointers to the keys stay valid while other entries are erased, and each name is copied out
    // before its own entry goes. Rasters of the current frame are left out, so the total may stay
    // over the limit.
    std::vector<std::pair<uint64_t, const std::string*>> older;
    for (const auto& [id, e] : held_)
        if (!e.ahead && !current_.count(id)) older.push_back({e.used, &id});
    std::sort(older.begin(), older.end());
    for (const auto& [used, id] : older) {
        if (drawnBytes_ + incoming <= most) break;
        gone.push_back(*id);
        auto it = held_.find(*id);
        drawnBytes_ -= it->second.bytes;
        held_.erase(it);
    }
    if (drawnBytes_ + incoming > most && overshotFrame_ != frame_) {
        overshotFrame_ = frame_;
        ++overshoots_;
    }
}

void RasterKeeper::hold(const std::string& id, size_t bytes, std::vector<std::string>& gone) {
    current_.insert(id);
    auto it = held_.find(id);
    if (it != held_.end() && !it->second.ahead) {
        it->second.used = ++uses_;
        return;
    }
    if (it != held_.end()) {  // made ahead, drawn now: it joins the drawn ones
        aheadBytes_ -= it->second.bytes;
        bytes = it->second.bytes;
        held_.erase(it);
    }
    // The raster is in neither total at this point, so one that was made ahead is not counted
    // twice while room is made.
    makeRoom(bytes, gone);
    held_[id] = Entry{bytes, ++uses_, 0, false};
    drawnBytes_ += bytes;
    peak_ = std::max(peak_, this->bytes());
}

std::vector<std::string> RasterKeeper::beginFrame(const std::vector<Wanted>& wanted) {
    settleDue();
    std::vector<std::string> gone;
    size_t incoming = 0, own = 0;
    for (const Wanted& w : wanted) {
        if (!current_.insert(w.id).second) continue;
        own += w.bytes;
        auto it = held_.find(w.id);
        if (it == held_.end()) incoming += w.bytes;
        else if (it->second.ahead) incoming += it->second.bytes;
        else it->second.used = ++uses_;
    }
    // With a budget of 64 MB, a frame needing 80 MB raises the limit to 100 MB. This must come
    // before makeRoom, which reads the limit.
    raisedTo_ = own > budget_ ? own + own / 4 : 0;
    if (raisedTo_) {
        overshotFrame_ = frame_;
        ++overshoots_;
    }
    makeRoom(incoming, gone);
    return gone;
}

std::vector<std::string> RasterKeeper::use(const std::string& id, size_t bytes) {
    std::vector<std::string> gone;
    hold(id, bytes, gone);
    return gone;
}

bool RasterKeeper::madeAhead(const std::string& id, size_t bytes, int frames) {
    // One already held keeps its earlier due frame and size.
    if (held_.count(id)) return true;
    if (!mayMakeAhead(bytes)) return false;
    held_[id] = Entry{bytes, ++uses_, frame_ + uint64_t(std::max(frames, 0)), true};
    aheadBytes_ += bytes;
    peak_ = std::max(peak_, this->bytes());
    return true;
}

void RasterKeeper::forget(const std::string& id) {
    auto it = held_.find(id);
    if (it == held_.end()) return;
    (it->second.ahead ? aheadBytes_ : drawnBytes_) -= it->second.bytes;
    held_.erase(it);
}

}  // namespace tv
