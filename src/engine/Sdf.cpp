/*
 * Computes 2D signed distances from the arguments alone, with no shared state, so calls can come
 * in any order. The round and stroked shapes measure to a centre, spine or inner box and then
 * subtract a radius or half a width. Star builds an outline and leaves the distance to Polygon,
 * while SmoothUnion blends two distances already computed.
 */
#include "engine/Sdf.h"

#include <algorithm>
#include <cmath>

namespace eng::sdf {

namespace {
inline float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline Vector2 Sub(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline float Len(Vector2 a) { return std::sqrt(Dot(a, a)); }
}  // namespace

float Circle(Vector2 p, Vector2 c, float r) { return Len(Sub(p, c)) - r; }

float Box(Vector2 p, Vector2 c, float hx, float hy, float r, float deg) {
    Vector2 q = Sub(p, c);
    if (deg != 0) {
        const float a = -deg * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        q = {q.x * cs - q.y * sn, q.x * sn + q.y * cs};
    }
    r = std::min(r, std::min(hx, hy));
    const float dx = std::fabs(q.x) - hx + r, dy = std::fabs(q.y) - hy + r;
    const float outside = Len({std::max(dx, 0.f), std::max(dy, 0.f)});
    // Outside, the corner vector counts; inside, the nearer side does, as a negative number. With
    // hx 10, hy 5, r 2 and a point 13 right of the centre, dx is 5 and dy is -3, giving 5 + 0 - 2
    // = 3.
    return outside + std::min(std::max(dx, dy), 0.f) - r;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = Sub(p, a), ba = Sub(b, a);
    const float bb = Dot(ba, ba);
    const float h = bb > 0 ? std::clamp(Dot(pa, ba) / bb, 0.f, 1.f) : 0.f;
    return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}

float Polygon(Vector2 p, std::span<const Vector2> v) {
    const std::size_t n = v.size();
    if (n < 3) return 1e9f;
    float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
    float s = 1;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vector2 e = Sub(v[j], v[i]), w = Sub(p, v[i]);
        const float ee = Dot(e, e);
        const float h = ee > 0 ? std::clamp(Dot(w, e) / ee, 0.f, 1.f) : 0.f;
        const Vector2 b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Each edge that crosses the point's horizontal line on one particular side flips the
        // sign. One end is tested with >= and the other with <, so a vertex shared by two edges is
        // not counted twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Ring(Vector2 p, Vector2 c, float r, float width) { return std::fabs(Len(Sub(p, c)) - r) - width * 0.5f; }

float Arc(Vector2 p, Vector2 c, float r, float a0, float a1, float width) {
    const Vector2 q = Sub(p, c);
    float a = std::atan2(q.y, q.x);
    // Bring the angle into [a0, a0 + 2pi).
    while (a < a0) a += 2 * Mathf::PI;
    while (a >= a0 + 2 * Mathf::PI) a -= 2 * Mathf::PI;
    if (a <= a1) return std::fabs(Len(q) - r) - width * 0.5f;
    const Vector2 e0{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r};
    const Vector2 e1{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r};
    return std::min(Len(Sub(p, e0)), Len(Sub(p, e1))) - width * 0.5f;
}

float Star(Vector2 p, Vector2 c, float outer, float inner, int points) {
    points = std::clamp(points, 3, 12);
    Vector2 v[24];
    for (int i = 0; i < points * 2; ++i) {
        const float ang = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v[i] = {c.x + std::cos(ang) * r, c.y + std::sin(ang) * r};
    }
    return Polygon(p, std::span<const Vector2>(v, static_cast<std::size_t>(points) * 2));
}

float SmoothUnion(float a, float b, float k) {
    // k is a divisor and must be positive. Once a and b differ by k or more this is the plain
    // minimum; with a = b = 0 and k = 4, h is 0.5 and the result dips to -1.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.f, 1.f);
    return b + (a - b) * h - k * h * (1 - h);
}

}  // namespace eng::sdf
