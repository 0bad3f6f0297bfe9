#include "learning/StrokeTracer.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
float dist(TracePoint a, TracePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

StrokeTracer::StrokeTracer(const TraceStroke& stroke, Rules rules) : pts_(stroke.points), rules_(rules) {
    dot_ = stroke.dot();
    cum_.assign(pts_.size(), 0);
    for (size_t i = 1; i < pts_.size(); ++i) cum_[i] = cum_[i - 1] + dist(pts_[i - 1], pts_[i]);
    total_ = cum_.empty() ? 0 : cum_.back();
}

TracePoint StrokeTracer::at(float along) const {
    if (pts_.empty()) return {};
    if (along <= 0) return pts_.front();
    for (size_t i = 1; i < pts_.size(); ++i)
        if (along <= cum_[i]) {
            float seg = cum_[i] - cum_[i - 1], t = seg > 0 ? (along - cum_[i - 1]) / seg : 0;
            return {pts_[i - 1].x + (pts_[i].x - pts_[i - 1].x) * t, pts_[i - 1].y + (pts_[i].y - pts_[i - 1].y) * t};
        }
    return pts_.back();
}

TracePoint StrokeTracer::direction(float along) const {
    if (pts_.size() < 2) return {0, 1};
    size_t i = 1;
    while (i + 1 < pts_.size() && cum_[i] <= along) ++i;
    float dx = pts_[i].x - pts_[i - 1].x, dy = pts_[i].y - pts_[i - 1].y, n = std::hypot(dx, dy);
    return n > 0 ? TracePoint{dx / n, dy / n} : TracePoint{0, 1};
}

// Where a guide runs back over itself (the head of ج, the teeth of س), two
// places of it are about as near the finger: a place ahead of where the
// finger was along it wins, so the finger goes on round the turn; only when
// no place ahead is near does a place behind count.
float StrokeTracer::nearestAlong(TracePoint p, float from, float to, float& distance) const {
    struct Candidate {
        float along, distance;
    };
    std::vector<Candidate> near;
    distance = INFINITY;
    for (size_t i = 1; i < pts_.size(); ++i) {
        if (cum_[i] < from || cum_[i - 1] > to) continue;
        TracePoint a = pts_[i - 1], b = pts_[i];
        float seg = cum_[i] - cum_[i - 1];
        float t = seg > 0 ? ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (seg * seg) : 0;
        float lo = seg > 0 ? std::max(0.f, (from - cum_[i - 1]) / seg) : 0;
        float hi = seg > 0 ? std::min(1.f, (to - cum_[i - 1]) / seg) : 0;
        t = std::clamp(t, lo, hi);
        TracePoint q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        float d = dist(p, q);
        near.push_back({cum_[i - 1] + seg * t, d});
        distance = std::min(distance, d);
    }
    const float tie = distance + rules_.corridor / 2;
    // Of places ahead the nearest to the finger (of two as near, the first);
    // of places behind the nearest (of two as near, the last).
    constexpr float asNear = 2;
    const Candidate* ahead = nullptr;
    const Candidate* behind = nullptr;
    for (const Candidate& c : near) {
        if (c.distance > tie) continue;
        const Candidate*& slot = c.along >= at_ ? ahead : behind;
        const bool forward = &slot == &ahead;
        if (!slot || c.distance < slot->distance - asNear ||
            (c.distance <= slot->distance + asNear && (forward ? c.along < slot->along : c.along > slot->along)))
            slot = &c;
    }
    const Candidate* best = ahead ? ahead : behind;
    if (!best) return from;
    distance = best->distance;
    return best->along;
}

StrokeTracer::Step StrokeTracer::down(TracePoint p) {
    if (complete_ || pts_.empty()) return Step::Nothing;
    // A touch begins on the stroke only near its start, or near the point
    // reached before the finger lifted.
    if (dist(p, at(reached_)) > startReach()) {
        tracing_ = false;
        return Step::Nothing;
    }
    tracing_ = true;
    at_ = reached_;
    last_ = p;
    return Step::Started;
}

StrokeTracer::Step StrokeTracer::move(TracePoint p) {
    if (!tracing_ || complete_ || dot_) return Step::Nothing;
    // Long moves are followed in short steps, so that a jump across a gap
    // is seen leaving the corridor.
    const float stepLen = rules_.corridor / 2;
    const float d = dist(last_, p);
    const int steps = std::max(1, int(std::ceil(d / stepLen)));
    const TracePoint from = last_;
    Step out = Step::Nothing;
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        out = follow({from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t});
        if (out == Step::Undone || out == Step::Completed) break;
    }
    last_ = p;
    return out;
}

StrokeTracer::Step StrokeTracer::follow(TracePoint p) {
    // Only the stretch just around the finger counts, so a loop's far side
    // is never taken for the finger's place.
    const float window = rules_.corridor * 2;
    float d = 0;
    float along = nearestAlong(p, std::max(0.f, at_ - window), at_ + window, d);
    if (d > rules_.corridor || along < at_ - backAllowance()) {
        tracing_ = false;
        reached_ = at_ = 0;
        return Step::Undone;
    }
    at_ = std::max(at_, along);
    reached_ = std::max(reached_, at_);
    // The end counts when the finger is there, within the corridor.
    if (total_ - reached_ <= rules_.corridor / 2 && dist(p, pts_.back()) <= rules_.corridor) {
        complete_ = true;
        tracing_ = false;
        reached_ = total_;
        return Step::Completed;
    }
    return Step::Followed;
}

StrokeTracer::Step StrokeTracer::up(TracePoint p) {
    if (!tracing_ || complete_) return Step::Nothing;
    tracing_ = false;
    if (dot_) {
        if (dist(p, pts_.front()) > startReach()) return Step::Nothing;
        complete_ = true;
        return Step::Completed;
    }
    return Step::Nothing;  // what was followed is kept
}

}  // namespace tv
