/*
 * Builds UI triangles in coordinates relative to a rectangle, with u running left to right and v
 * bottom to top, while texture v runs downwards. AddQuad and AddNineSlice append to a mesh, so
 * their indices start from its current vertex count. ApplyFill then cuts a finished mesh down to
 * the visible share through ClipMesh, which interpolates texture coordinates and colours at each
 * cut, so a partly filled image is cropped rather than squeezed.
 */
#include "platform/gl/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace eng::gl {

// Clamping matters for nine-slice padding, which lies outside 0..1 and takes the nearest end
// colour.
Color GradientAt(Color bottom, Color top, float v) { return Color::Lerp(bottom, top, Mathf::Clamp01(v)); }

void AddQuad(UiMesh& m, float u0, float v0, float u1, float v1, float tu0, float tvTop, float tu1, float tvBottom,
             Color bottom, Color top) {
    const int base = static_cast<int>(m.vertices.size());
    // Colours are taken at the quad's own v, so a quad from v = 0.5 to 1 shows only the upper half
    // of the gradient.
    m.vertices.push_back({u0, v0, tu0, tvBottom, GradientAt(bottom, top, v0)});
    m.vertices.push_back({u0, v1, tu0, tvTop, GradientAt(bottom, top, v1)});
    m.vertices.push_back({u1, v1, tu1, tvTop, GradientAt(bottom, top, v1)});
    m.vertices.push_back({u1, v0, tu1, tvBottom, GradientAt(bottom, top, v0)});
    // Split along top-left to bottom-right (both triangles share that diagonal).
    m.indices.insert(m.indices.end(), {base + 1, base + 2, base + 3, base + 1, base + 3, base});
}

namespace {
// Splits [lo, hi] at the two insets; when the span is shorter than both, they share it.
void Edges(float lo, float hi, float insetLo, float insetHi, float out[4]) {
    out[0] = lo;
    out[3] = hi;
    const float span = hi - lo;
    if (insetLo + insetHi > span) {
        const float total = insetLo + insetHi;
        // Insets of 30 and 10 in a span of 20 meet at 20 * 30 / 40 = 15, which leaves the middle
        // part with no width.
        const float cut = total > 0 ? lo + span * insetLo / total : lo + span * 0.5f;
        out[1] = out[2] = cut;
    } else {
        out[1] = lo + insetLo;
        out[2] = hi - insetHi;
    }
}
}  // namespace

void AddNineSlice(UiMesh& m, const NineSlice& ns, float rectW, float rectH, float pxPerUnit, Color bottom, Color top,
                  float su0, float sv0, float su1, float sv1) {
    if (rectW <= 0 || rectH <= 0 || pxPerUnit <= 0) return;
    // Turns texels into rectangle units: at 2 pixels per unit a 16-texel margin covers 8 units.
    const float k = 1.f / pxPerUnit;
    float xs[4], ys[4];
    // The padding pushes the outer edges past the rectangle: with rectW = 100 and padLeft = 10 at
    // scale 1, the left edge lies at -10, which becomes u = -0.1.
    Edges(su0 * rectW - ns.padLeft * k, su1 * rectW + ns.padRight * k, ns.left * k, ns.right * k, xs);
    Edges(sv0 * rectH - ns.padBottom * k, sv1 * rectH + ns.padTop * k, ns.bottom * k, ns.top * k, ys);
    const float tus[4] = {0, ns.left / ns.texW, 1 - ns.right / ns.texW, 1};
    const float tvs[4] = {1, 1 - ns.bottom / ns.texH, ns.top / ns.texH, 0};  // bottom row first
    const int base = static_cast<int>(m.vertices.size());
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const float u = xs[col] / rectW, v = ys[row] / rectH;
            m.vertices.push_back({u, v, tus[col], tvs[row], GradientAt(bottom, top, v)});
        }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Skips cells that Edges collapsed. Their vertices stay in the mesh, which keeps the
            // 4-per-row index arithmetic valid.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            const int a = base + row * 4 + col, b = a + 1, c = a + 5, d = a + 4;  // bl, br, tr, tl
            m.indices.insert(m.indices.end(), {d, c, b, d, b, a});
        }
}

namespace {
UiVertex Mix(const UiVertex& a, const UiVertex& b, float t) {
    return {a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t, a.tu + (b.tu - a.tu) * t, a.tv + (b.tv - a.tv) * t,
            Color::Lerp(a.color, b.color, t)};
}
// Zero or above means the vertex is on the side that is kept.
float Side(const HalfPlane& p, const UiVertex& v) { return p.a * v.u + p.b * v.v + p.c; }
}  // namespace

// Cuts each triangle by one plane after another, so what remains lies inside all of them. The
// result is appended to `out`, which must not be the same mesh as `in`, or the loop would run over
// its own output.
void ClipMesh(const UiMesh& in, std::span<const HalfPlane> planes, UiMesh& out) {
    std::vector<UiVertex> poly, next;
    for (std::size_t t = 0; t + 2 < in.indices.size(); t += 3) {
        poly.assign({in.vertices[static_cast<std::size_t>(in.indices[t])],
                     in.vertices[static_cast<std::size_t>(in.indices[t + 1])],
                     in.vertices[static_cast<std::size_t>(in.indices[t + 2])]});
        for (const HalfPlane& pl : planes) {
            next.clear();
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const UiVertex& a = poly[i];
                const UiVertex& b = poly[(i + 1) % poly.size()];
                const float sa = Side(pl, a), sb = Side(pl, b);
                if (sa >= 0) next.push_back(a);
                // One end is at or above zero and the other below, so the divisor cannot be zero.
                // With sa = 0.3 and sb = -0.1 the cut lies at t = 0.75.
                if ((sa >= 0) != (sb >= 0)) next.push_back(Mix(a, b, sa / (sa - sb)));
            }
            poly.swap(next);
            if (poly.size() < 3) break;
        }
        if (poly.size() < 3) continue;
        const int base = static_cast<int>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), poly.begin(), poly.end());
        // A triangle cut by half-planes stays convex, so a fan from its first corner covers it:
        // five corners give three triangles.
        for (std::size_t i = 1; i + 1 < poly.size(); ++i)
            out.indices.insert(out.indices.end(), {base, base + static_cast<int>(i), base + static_cast<int>(i) + 1});
    }
}

void ApplyFill(UiMesh& mesh, FillMethod method, int origin, bool clockwise, float amount) {
    if (!(amount < 1)) return;  // full (a NaN amount draws everything rather than nothing)
    if (amount <= 0) {
        mesh.Clear();
        return;
    }
    // Copied because the clipped pieces are appended to `mesh` itself.
    const UiMesh in = mesh;
    mesh.Clear();
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        const bool fromEnd = origin == 1;  // right, or top
        HalfPlane p{};
        // For amount 0.25 the planes keep u <= 0.25 from the left, or u >= 0.75 from the right;
        // the vertical case does the same with v.
        if (method == FillMethod::Horizontal)
            p = fromEnd ? HalfPlane{1, 0, -(1 - amount)} : HalfPlane{-1, 0, amount};
        else
            p = fromEnd ? HalfPlane{0, 1, -(1 - amount)} : HalfPlane{0, -1, amount};
        ClipMesh(in, std::span<const HalfPlane>(&p, 1), mesh);
        return;
    }
    // Radial: a sweep around the centre from the origin side, cut into wedges of at most a
    // quarter turn so that each is the meeting of two half-planes.
    static constexpr float kStart[4] = {-Mathf::PI * 0.5f, 0, Mathf::PI * 0.5f, Mathf::PI};
    // Origins 0 to 3 start at the bottom, right, top and left; other values are clamped to that
    // range.
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = 2 * Mathf::PI * amount * (clockwise ? -1.f : 1.f);
    // An amount of 0.6 gives ceil(2.4) = 3 wedges of 72 degrees each.
    const int pieces = std::max(1, static_cast<int>(std::ceil(amount * 4)));
    for (int k = 0; k < pieces; ++k) {
        float a0 = start + sweep * static_cast<float>(k) / static_cast<float>(pieces);
        float a1 = start + sweep * static_cast<float>(k + 1) / static_cast<float>(pieces);
        // The planes below expect the smaller angle first, and a clockwise sweep runs downwards.
        if (a0 > a1) std::swap(a0, a1);
        const float s0 = std::sin(a0), c0 = std::cos(a0), s1 = std::sin(a1), c1 = std::cos(a1);
        // Both lines pass through the centre (0.5, 0.5). Angles 0 and 90 degrees keep v >= 0.5 and
        // u >= 0.5, the top right quarter. Angles are measured in relative coordinates, so they
        // stretch with a rectangle that is not square.
        const HalfPlane wedge[2] = {{-s0, c0, 0.5f * s0 - 0.5f * c0}, {s1, -c1, 0.5f * c1 - 0.5f * s1}};
        ClipMesh(in, wedge, mesh);
    }
}

// Gives the largest centred area of the wanted aspect as fractions of w by h: 200 by 100 with
// aspect 1 yields x 0.25 and width 0.5 at full height. Sizes or aspects of zero or less yield the
// whole rectangle.
Rect FitAspect(float w, float h, float aspect) {
    if (w <= 0 || h <= 0 || aspect <= 0) return {0, 0, 1, 1};
    if (w / h > aspect) {
        const float fw = aspect * h / w;
        return {(1 - fw) * 0.5f, 0, fw, 1};
    }
    const float fh = w / (aspect * h);
    return {0, (1 - fh) * 0.5f, 1, fh};
}

}  // namespace eng::gl
