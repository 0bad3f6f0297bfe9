// Finger paths over the tracing screen's letters as driver script lines: a
// stroke followed from its start to its end (or from its end back to its
// start), a dot tapped, and a scribble of a given length that goes where it likes.
#pragma once

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "content/LetterStrokes.h"

namespace tv::testing {

inline std::string pointerLine(const char* op, TracePoint p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.1f %.1f\n", op, double(p.x), double(p.y));
    return buf;
}

// Moves from `a` to `b` in steps of at most `step` design units (b included, a not).
inline std::string movesBetween(TracePoint a, TracePoint b, float step) {
    std::string out;
    const int n = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step)));
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n);
        out += pointerLine("move", {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    return out;
}

// Down at the stroke's first point, moves along it, up at its last; a dot is a tap.
inline std::string followStroke(const TraceStroke& s, bool backwards = false, float step = 6) {
    std::vector<TracePoint> pts = s.points;
    if (backwards) pts.assign(s.points.rbegin(), s.points.rend());
    std::string out = pointerLine("down", pts.front());
    for (size_t i = 1; i < pts.size(); ++i) out += movesBetween(pts[i - 1], pts[i], step);
    return out + pointerLine("up", pts.back());
}

inline std::string followLetter(const LetterTrace& t, bool backwards = false) {
    std::string out;
    for (const TraceStroke& s : t.strokes) out += followStroke(s, backwards);
    return out;
}

inline float strokeLength(const TraceStroke& s) {
    float n = 0;
    for (size_t i = 1; i < s.points.size(); ++i)
        n += std::hypot(s.points[i].x - s.points[i - 1].x, s.points[i].y - s.points[i - 1].y);
    return n;
}

// A finger wandering over the letter's box for `length` design units, in
// short random turns, lifted and put down again now and then.
inline std::string scribble(float length, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> x(kTraceLetterBox.x, kTraceLetterBox.x + kTraceLetterBox.w),
        y(kTraceLetterBox.y, kTraceLetterBox.y + kTraceLetterBox.h), turn(-1.2f, 1.2f);
    TracePoint p{x(gen), y(gen)};
    float heading = turn(gen) * 3, gone = 0;
    std::string out = pointerLine("down", p);
    int sinceLift = 0;
    while (gone < length) {
        heading += turn(gen);
        TracePoint q{std::clamp(p.x + 6 * std::cos(heading), kTraceLetterBox.x, kTraceLetterBox.x + kTraceLetterBox.w),
                     std::clamp(p.y + 6 * std::sin(heading), kTraceLetterBox.y, kTraceLetterBox.y + kTraceLetterBox.h)};
        gone += std::hypot(q.x - p.x, q.y - p.y) + 0.5f;  // a finger stuck at the edge still uses up its length
        out += pointerLine("move", q);
        p = q;
        if (++sinceLift > 40 && gen() % 8 == 0) {
            out += pointerLine("up", p);
            p = {x(gen), y(gen)};
            out += pointerLine("down", p);
            sinceLift = 0;
        }
    }
    return out + pointerLine("up", p);
}

}  // namespace tv::testing
