// Boxes and placements on the stage: a rectangle, and the affine transform
// that takes an element's own coordinates to design coordinates (x to the
// right, y downwards).
#pragma once

#include <algorithm>
#include <cmath>

namespace tv {

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Point centre() const { return {x + w / 2, y + h / 2}; }
    // Half-open, as a pixel grid: the right and bottom edges are outside.
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool contains(Point p) const { return contains(p.x, p.y); }
    bool operator==(const Rect&) const = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty (the column-vector convention of a
// canvas's setTransform(a, b, c, d, tx, ty)).
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Transform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Scaling by s about the point (cx, cy).
    static Transform scaleAbout(float cx, float cy, float s) { return {s, 0, 0, s, cx * (1 - s), cy * (1 - s)}; }

    // This transform after `inner`: (*this * inner)(p) = this(inner(p)).
    Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b,  b * inner.a + d * inner.b,  a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,  a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point apply(float x, float y) const { return apply(Point{x, y}); }
    // Where a point in design coordinates lies in the transform's own coordinates.
    Point unapply(Point p) const {
        const float det = a * d - b * c;
        if (det == 0) return {0, 0};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (a * y - b * x) / det};
    }
    // The axis-aligned box around a transformed rectangle.
    Rect apply(const Rect& r) const {
        if (b == 0 && c == 0 && a >= 0 && d >= 0)  // upright: exact, as the sizes are scaled directly
            return {a * r.x + tx, d * r.y + ty, a * r.w, d * r.h};
        Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Point& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The lengths a unit step along each own axis covers.
    float scaleX() const { return std::hypot(a, b); }
    float scaleY() const { return std::hypot(c, d); }
    float rotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    bool operator==(const Transform&) const = default;
};

}  // namespace tv
