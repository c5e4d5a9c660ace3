#pragma once
// A small vector rasteriser for the code-drawn sprites: shapes are signed-distance
// functions in a design space (y down, like a drawing program), painted with solid or
// gradient fills and an analytic anti-aliased edge. Runs on the CPU once per sprite size.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace eng::sdl {

struct P2 {
    float x = 0, y = 0;
};

// Signed distances (negative inside) of the basic shapes, in design units.
namespace sdf {
float Circle(P2 p, P2 c, float r);
// Rounded box centred at c with half extents (hx, hy), corner radius r, turned by `deg`.
float Box(P2 p, P2 c, float hx, float hy, float r = 0, float deg = 0);
// A segment with round caps of radius r (a capsule).
float Segment(P2 p, P2 a, P2 b, float r);
// A polygon, either winding, convex or not.
float Polygon(P2 p, std::span<const P2> pts);
float Ring(P2 p, P2 c, float r, float width);
// Part of a ring between angles a0..a1 (radians, y down: -pi/2 is up), round ends.
float Arc(P2 p, P2 c, float r, float a0, float a1, float width);
// Five-pointed star (or n points), point up.
float Star(P2 p, P2 c, float outer, float inner, int points = 5);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
float SmoothUnion(float a, float b, float k);
}  // namespace sdf

struct Paint {
    enum class Kind { Solid, Vertical, Radial } kind = Kind::Solid;
    Color a = Color::white(), b = Color::white();  // top/bottom, or centre/edge
    float y0 = 0, y1 = 1;                            // vertical: where a and b sit
    P2 centre{};
    float radius = 1;
    float falloff = 1;  // radial: 1 linear, 2 a softer, glow-like fade
    static Paint Solid(Color c) { return {Kind::Solid, c, c}; }
    static Paint Vertical(Color top, Color bottom, float y0, float y1) {
        Paint p{Kind::Vertical, top, bottom};
        p.y0 = y0;
        p.y1 = y1;
        return p;
    }
    static Paint Radial(Color centre, Color edge, P2 c, float r, float falloff = 1) {
        Paint p{Kind::Radial, centre, edge};
        p.centre = c;
        p.radius = r;
        p.falloff = falloff;
        return p;
    }
    Color At(P2 p) const;
};

struct Bounds {
    float x0, y0, x1, y1;
};

class Raster {
public:
    // `width` x `height` pixels showing design units 0..designW, 0..designH.
    Raster(int width, int height, float designW, float designH);

    int width() const { return w_; }
    int height() const { return h_; }
    float pixelsPerUnit() const { return scale_; }

    // Paints where sdf(p) < 0 within `bounds` (design units); the edge is `softness` pixels wide
    // (1: crisp anti-aliased, larger: a blur for shadows and glows).
    template <class F>
    void Fill(Bounds bounds, F&& sdfFn, const Paint& paint, float softness = 1.f) {
        const float pad = (softness + 2.f) / scale_;
        const int px0 = std::max(0, static_cast<int>((bounds.x0 - pad) * scale_));
        const int py0 = std::max(0, static_cast<int>((bounds.y0 - pad) * scale_));
        const int px1 = std::min(w_, static_cast<int>((bounds.x1 + pad) * scale_) + 1);
        const int py1 = std::min(h_, static_cast<int>((bounds.y1 + pad) * scale_) + 1);
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) {
                const P2 p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
                const float d = sdfFn(p) * scale_;
                const float cov = Coverage(d, softness);
                if (cov > 0) Blend(x, y, paint.At(p), cov);
            }
    }
    // Straight-alpha 0xAARRGGBB pixels, rows top to bottom.
    std::vector<std::uint32_t> ToArgb() const;
    // Straight-alpha colour of one pixel (for tests and checks).
    Color PixelAt(int x, int y) const;

private:
    static float Coverage(float distPx, float softness);
    void Blend(int x, int y, Color c, float coverage);
    int w_, h_;
    float scale_;
    std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace eng::sdl
