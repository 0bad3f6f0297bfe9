#include "frontend/portable/PictureRules.h"

#include <cmath>

namespace tv {

int exactRasterSide(double px) {
    if (!(px > 0)) return 1;
    return int(std::clamp(std::lround(px), 1L, long(kMaxRasterSide)));
}

int steppedRasterSide(double px) {
    if (!(px > 0)) return kSteppedRasterMin;
    const double step = std::exp2(std::ceil(std::log2(px) * 4 - 1e-9) / 4);
    return int(std::clamp(std::ceil(step - 1e-9), double(kSteppedRasterMin), double(kMaxRasterSide)));
}

int turnedRasterSide(double px) {
    const int n = int(std::clamp(std::ceil(px - 1e-9), 1.0, double(kMaxRasterSide)));
    const int step = n < 64 ? 2 : n < 256 ? 4 : n < 1024 ? 8 : 16;
    return std::min(kMaxRasterSide, (n + step - 1) / step * step);
}

std::string RasterSizer::id(std::string_view art, double pw, double ph) {
    return std::string(art) + ' ' + std::to_string(std::lround(pw)) + ' ' + std::to_string(std::lround(ph));
}

void RasterSizer::next(const DisplayList& list, float scale) {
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
    double b = double(std::max(pixelsW, 1)) * double(std::max(pixelsH, 1)) * 4.0 * screens;
    return std::clamp(size_t(b), floor, cap);
}

size_t pictureBudget(int w, int h) { return screenBudget(w, h, 2, size_t(4) << 20, size_t(48) << 20); }
size_t aheadBudget(int w, int h) { return screenBudget(w, h, 1, size_t(8) << 20, size_t(32) << 20); }
size_t textBudget(int w, int h) { return screenBudget(w, h, 1, size_t(4) << 20, size_t(16) << 20); }

}  // namespace tv
