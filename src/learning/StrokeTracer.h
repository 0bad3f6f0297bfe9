// Following one stroke of a letter with a finger: the finger starts near the
// stroke's start, stays within a corridor around its guide and moves on
// towards its end; reaching the end completes the stroke. Leaving the
// corridor or going back along it undoes the stroke; lifting the finger keeps
// what was followed, and the next touch goes on from there. A dot is a tap on it.
#pragma once

#include <vector>

#include "content/LetterStrokes.h"

namespace tv {

class StrokeTracer {
public:
    // What a finger event did to the stroke.
    enum class Step { Nothing, Started, Followed, Undone, Completed };

    struct Rules {
        float corridor = 26;  // the farthest the finger may be from the guide
        float startReach = 0; // how near the start (or the point reached) a touch must begin; 0: the corridor
        float backAllowance = 0;  // how far back along the guide a finger may waver; 0: half the corridor
    };

    StrokeTracer() = default;
    StrokeTracer(const TraceStroke& stroke, Rules rules);

    Step down(TracePoint p);
    Step move(TracePoint p);
    Step up(TracePoint p);

    bool tracing() const { return tracing_; }
    bool complete() const { return complete_; }
    float length() const { return total_; }
    float followed() const { return reached_; }  // along the guide, in design units
    float filled() const { return complete_ ? 1.f : total_ > 0 ? reached_ / total_ : 0.f; }
    // The point of the guide at `along` design units from its start.
    TracePoint at(float along) const;
    // The guide's direction at `along` (a unit vector).
    TracePoint direction(float along) const;
    const std::vector<TracePoint>& guide() const { return pts_; }

private:
    // One step of the finger, short enough not to jump over a gap.
    Step follow(TracePoint p);
    // The nearest point of the guide to `p` between `from` and `to` along it.
    float nearestAlong(TracePoint p, float from, float to, float& distance) const;
    float startReach() const { return rules_.startReach > 0 ? rules_.startReach : rules_.corridor; }
    float backAllowance() const { return rules_.backAllowance > 0 ? rules_.backAllowance : rules_.corridor / 2; }

    std::vector<TracePoint> pts_;
    std::vector<float> cum_;  // length along the guide at each point
    float total_ = 0;
    Rules rules_;
    bool dot_ = false;
    bool tracing_ = false;   // a finger is on the stroke now
    bool complete_ = false;
    float reached_ = 0;      // the farthest point followed, kept when the finger lifts
    float at_ = 0;           // where the finger is along the guide
    TracePoint last_;
};

}  // namespace tv
