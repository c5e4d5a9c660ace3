/*
 * Samples signed distances at pixel centres and composites the results into a float buffer.
 * Raster::Fill in the header scales each distance to pixels, Coverage turns it into an opacity,
 * Paint::At supplies the colour and Blend lays it over what is already there, so the order of
 * fills is the stacking order. Colours stay premultiplied while shapes pile up; ToArgb and PixelAt
 * divide the alpha back out.
 */
#include "platform/sdl/SpriteRaster.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
inline float Dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
inline P2 Sub(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
inline float Len(P2 a) { return std::sqrt(Dot(a, a)); }
}  // namespace

namespace sdf {

float Circle(P2 p, P2 c, float r) { return Len(Sub(p, c)) - r; }

float Box(P2 p, P2 c, float hx, float hy, float r, float deg) {
    P2 q = Sub(p, c);
    if (deg != 0) {
        // Turning the point by the opposite angle lets the rest treat the box as upright.
        const float a = -deg * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        q = {q.x * cs - q.y * sn, q.x * sn + q.y * cs};
    }
    // A radius beyond the shorter half extent would break the corners: 10 on a 20 by 5 box becomes
    // 5, a pill.
    r = std::min(r, std::min(hx, hy));
    const float dx = std::fabs(q.x) - hx + r, dy = std::fabs(q.y) - hy + r;
    const float outside = Len({std::max(dx, 0.f), std::max(dy, 0.f)});
    // Outside, the corner distance counts; inside, the nearest side does. At the centre of a 10 by
    // 5 box with r = 2, dx = -8 and dy = -3, giving -3 - 2 = -5.
    return outside + std::min(std::max(dx, dy), 0.f) - r;
}

float Segment(P2 p, P2 a, P2 b, float r) {
    const P2 pa = Sub(p, a), ba = Sub(b, a);
    const float bb = Dot(ba, ba);
    // Clamping the projection makes the round caps; a segment of zero length becomes a circle
    // about a.
    const float h = bb > 0 ? std::clamp(Dot(pa, ba) / bb, 0.f, 1.f) : 0.f;
    return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}

float Polygon(P2 p, std::span<const P2> v) {
    const std::size_t n = v.size();
    // Too few points enclose nothing, so the huge distance leaves every pixel unpainted.
    if (n < 3) return 1e9f;
    float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
    float s = 1;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const P2 e = Sub(v[j], v[i]), w = Sub(p, v[i]);
        const float ee = Dot(e, e);
        const float h = ee > 0 ? std::clamp(Dot(w, e) / ee, 0.f, 1.f) : 0.f;
        const P2 b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed by a ray from p flips the sign, so an odd count means inside. The
        // half-open y test counts a vertex shared by two edges once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Ring(P2 p, P2 c, float r, float width) { return std::fabs(Len(Sub(p, c)) - r) - width * 0.5f; }

float Arc(P2 p, P2 c, float r, float a0, float a1, float width) {
    const P2 q = Sub(p, c);
    float a = std::atan2(q.y, q.x);
    // Bring the angle into [a0, a0 + 2pi).
    while (a < a0) a += 2 * Mathf::PI;
    while (a >= a0 + 2 * Mathf::PI) a -= 2 * Mathf::PI;
    // Within the sweep this is a plain ring; elsewhere the nearer end point gives a round cap.
    // With a1 below a0 only the caps would remain.
    if (a <= a1) return std::fabs(Len(q) - r) - width * 0.5f;
    const P2 e0{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r};
    const P2 e1{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r};
    return std::min(Len(Sub(p, e0)), Len(Sub(p, e1))) - width * 0.5f;
}

float Star(P2 p, P2 c, float outer, float inner, int points) {
    // Twelve points need 24 vertices, exactly what v holds.
    points = std::clamp(points, 3, 12);
    P2 v[24];
    for (int i = 0; i < points * 2; ++i) {
        const float ang = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v[i] = {c.x + std::cos(ang) * r, c.y + std::sin(ang) * r};
    }
    return Polygon(p, std::span<const P2>(v, static_cast<std::size_t>(points) * 2));
}

float SmoothUnion(float a, float b, float k) {
    // k must be above zero. Where a and b differ by k or more this is the plain minimum; where
    // they are equal the shape swells by k / 4.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.f, 1.f);
    return b + (a - b) * h - k * h * (1 - h);
}

}  // namespace sdf

Color Paint::At(P2 p) const {
    switch (kind) {
    case Kind::Solid: return a;
    case Kind::Vertical: {
        const float t = y1 != y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
        return Color::Lerp(a, b, t);
    }
    case Kind::Radial: {
        const float d = std::clamp(Len(Sub(p, centre)) / std::max(radius, 1e-6f), 0.f, 1.f);
        // Falloff 2 at half the radius gives 1 - 0.25 = 0.75, already most of the way to the edge
        // colour.
        return Color::Lerp(a, b, falloff == 1 ? d : 1 - std::pow(1 - d, falloff));
    }
    }
    return a;
}

// The smaller ratio keeps the whole design visible without distortion, leaving any spare pixels at
// the right or bottom.
Raster::Raster(int width, int height, float designW, float designH)
    : w_(std::max(width, 1)), h_(std::max(height, 1)),
      scale_(std::min(static_cast<float>(std::max(width, 1)) / designW, static_cast<float>(std::max(height, 1)) / designH)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4, 0.f) {}

float Raster::Coverage(float d, float softness) {
    // The crisp edge is one pixel wide, centred on the outline: distance 0 covers half, -0.5 all,
    // 0.5 nothing.
    if (softness <= 1.f) return std::clamp(0.5f - d, 0.f, 1.f);
    // A smooth ramp for blurred edges.
    const float t = std::clamp(0.5f - d / softness, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Indices are not checked here; Fill clips them to the raster first.
void Raster::Blend(int x, int y, Color c, float coverage) {
    float* d = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
    const float a = std::clamp(c.a * coverage, 0.f, 1.f);
    const float keep = 1 - a;
    d[0] = c.r * a + d[0] * keep;
    d[1] = c.g * a + d[1] * keep;
    d[2] = c.b * a + d[2] * keep;
    d[3] = a + d[3] * keep;
}

Color Raster::PixelAt(int x, int y) const {
    const float* d = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
    // Nothing painted means no colour to recover, and dividing would be by zero.
    if (d[3] <= 0) return Color::clear();
    return {d[0] / d[3], d[1] / d[3], d[2] / d[3], d[3]};
}

std::vector<std::uint32_t> Raster::ToArgb() const {
    const std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
    std::vector<std::uint32_t> out(n);
    auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    // Call only for pixels with alpha above zero, since it divides by it.
    auto rgb = [&](std::size_t i) {
        const float* d = &px_[i * 4];
        return (q(d[0] / d[3]) << 16) | (q(d[1] / d[3]) << 8) | q(d[2] / d[3]);
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
            const float a = px_[i * 4 + 3];
            if (a > 0) {
                out[i] = (q(a) << 24) | rgb(i);
                continue;
            }
            // A clear pixel takes the colour of its most opaque neighbour, so that a filtered
            // edge fades to the shape's own colour instead of to a light or dark halo.
            std::size_t best = n;
            float bestA = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                    const std::size_t j = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(nx);
                    // Starting from zero with a strict comparison, only painted neighbours
                    // qualify, and the first wins a tie.
                    if (px_[j * 4 + 3] > bestA) { bestA = px_[j * 4 + 3]; best = j; }
                }
            // Alpha stays 0 either way; with no painted neighbour the pixel is clear white.
            out[i] = best < n ? rgb(best) : 0x00FFFFFFu;
        }
    return out;
}

}  // namespace eng::sdl
