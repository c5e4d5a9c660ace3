/*
 * Records shapes in world space and turns them into one screen-space triangle mesh.
 * CollectWorldDrawables lets the active drawables record themselves; each shape stores its points
 * in one shared array and is stamped with the sorting order, depth bias and anchor in force at
 * that moment, so these must be set before the shape is added. Build then sorts the shapes back to
 * front, moves them into view space, clips them at the near plane, projects them to an outline,
 * trims that to a band around the canvas and hands it to AppendConvex for triangles.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace eng {

// ---------------------------------------------------------------- projection

ScreenProjection ScreenProjection::From(const Camera& camera, float screenWidth, float screenHeight) {
    // A snapshot: moving the camera or changing its lens afterwards does not affect a projection
    // already made.
    ScreenProjection p;
    p.view_ = camera.transform().worldToLocalMatrix();
    p.eye_ = camera.transform().position();
    p.width_ = screenWidth;
    p.height_ = screenHeight;
    p.tanHalf_ = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    p.orthoSize_ = camera.orthographicSize;
    p.ortho_ = camera.orthographic;
    p.near_ = camera.nearClipPlane;
    p.far_ = camera.farClipPlane;
    return p;
}

Vector3 ScreenProjection::ViewToScreen(Vector3 v) const {
    const float aspect = width_ / height_;
    float halfH;
    if (ortho_) {
        halfH = orthoSize_;
    } else {
        // Only guards the division; Build clips at the near plane before it projects.
        const float z = v.z == 0 ? 1e-6f : v.z;
        halfH = z * tanHalf_;
    }
    const float halfW = halfH * aspect;
    return {(v.x / halfW * 0.5f + 0.5f) * width_, (v.y / halfH * 0.5f + 0.5f) * height_, v.z};
}

float ScreenProjection::PixelsPerUnit(float z) const {
    // An orthographic view shows 2 * orthoSize_ units over the full height: 1920 pixels at size 5
    // give 192 pixels per unit at any depth.
    if (ortho_) return height_ / (2.f * orthoSize_);
    return height_ / (2.f * std::max(z, 1e-6f) * tanHalf_);
}

// ---------------------------------------------------------------- recording

DrawList::Primitive& DrawList::Add(Kind kind, float size) {
    Primitive p;
    p.kind = kind;
    // The shape's points start at the current end of points_, so Add must run before they are
    // pushed. The caller then sets count through the returned reference, which should not be kept
    // past the next Add.
    p.first = static_cast<std::uint32_t>(points_.size());
    p.size = size;
    p.sortingOrder = sortingOrder;
    p.depthBias = depthBias;
    p.depthAnchor = anchor_;
    p.sequence = static_cast<std::uint32_t>(primitives_.size());
    primitives_.push_back(p);
    return primitives_.back();
}

void DrawList::Polygon(std::span<const Vector3> corners, Color color) {
    if (corners.size() < 3) return;
    Primitive& p = Add(Kind::Polygon, 0);
    for (const Vector3& c : corners) points_.push_back({c, color});
    p.count = static_cast<std::uint32_t>(corners.size());
}

void DrawList::Polygon(std::span<const Vector3> corners, std::span<const Color> colors) {
    if (corners.size() < 3) return;
    Primitive& p = Add(Kind::Polygon, 0);
    // With no colours the shape is white; with too few, the last colour is repeated for the
    // remaining corners.
    for (std::size_t i = 0; i < corners.size(); ++i)
        points_.push_back({corners[i], colors.empty() ? Color::white() : colors[std::min(i, colors.size() - 1)]});
    p.count = static_cast<std::uint32_t>(corners.size());
}

void DrawList::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    const Vector3 q[4] = {a, b, c, d};
    Polygon(q, color);
}

void DrawList::GradientQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ab, Color cd) {
    const Vector3 q[4] = {a, b, c, d};
    // Colour is constant along the edge a-b and along c-d, and blends from one edge to the other.
    const Color col[4] = {ab, ab, cd, cd};
    Polygon(q, col);
}

void DrawList::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
    const Vector3 t[3] = {a, b, c};
    Polygon(t, color);
}

void DrawList::Line(Vector3 a, Vector3 b, float widthWorld, Color color) {
    if (widthWorld <= 0) return;
    // The size is the full width for a line but the radius for discs and capsules; Build halves it
    // for lines.
    Primitive& p = Add(Kind::Line, widthWorld);
    points_.push_back({a, color});
    points_.push_back({b, color});
    p.count = 2;
}

void DrawList::Disc(Vector3 center, float radiusWorld, Color color) {
    if (radiusWorld <= 0) return;
    Primitive& p = Add(Kind::Disc, radiusWorld);
    points_.push_back({center, color});
    p.count = 1;
}

void DrawList::Capsule(Vector3 a, Vector3 b, float radiusWorld, Color color) {
    if (radiusWorld <= 0) return;
    Primitive& p = Add(Kind::Capsule, radiusWorld);
    points_.push_back({a, color});
    points_.push_back({b, color});
    p.count = 2;
}

void DrawList::Clear() {
    primitives_.clear();
    points_.clear();
    // The recording state is reset too, or the next shapes would inherit the last anchor, order
    // and bias.
    anchor_.reset();
    sortingOrder = 0;
    depthBias = 0;
}

// ---------------------------------------------------------------- building

float DrawList::DepthKey(const Primitive& p, const ScreenProjection& proj) const {
    Vector3 c;
    if (p.depthAnchor) {
        // Shapes sharing an anchor, bias and sorting order get equal keys and so keep the order
        // they were recorded in. Without one, the mean of the points decides.
        c = *p.depthAnchor;
    } else {
        for (std::uint32_t i = 0; i < p.count; ++i) c += points_[p.first + i].position;
        c = c / static_cast<float>(std::max<std::uint32_t>(p.count, 1));
    }
    // Perspective: distance from the eye; orthographic: distance along the view axis.
    const float d = proj.orthographic() ? proj.ToView(c).z : Vector3::Distance(c, proj.cameraPosition());
    // A positive bias makes the shape count as farther away, so it is drawn earlier and nearer
    // shapes cover it.
    return d + p.depthBias;
}

namespace {

struct ViewPoint {
    Vector3 v;
    Color c;
};

ViewPoint Mix(const ViewPoint& a, const ViewPoint& b, float t) {
    return {Vector3::Lerp(a.v, b.v, t), Color::Lerp(a.c, b.c, t)};
}

// Keeps the part of a convex polygon in front of the near plane.
void ClipNear(const std::vector<ViewPoint>& in, float nearZ, std::vector<ViewPoint>& out) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ViewPoint& a = in[i];
        const ViewPoint& b = in[(i + 1) % n];
        // Points exactly on the plane count as inside. A triangle with one corner behind comes out
        // with four corners, one new point on each cut edge.
        const bool ain = a.v.z >= nearZ, bin = b.v.z >= nearZ;
        if (ain) out.push_back(a);
        // The ends lie on different sides, so the divisor cannot be zero. With near 0.1, a at 0.5
        // and b at -0.3, t = -0.4 / -0.8 = 0.5, which lands on 0.1.
        if (ain != bin) out.push_back(Mix(a, b, (nearZ - a.v.z) / (b.v.z - a.v.z)));
    }
}

// Cuts a segment at the near plane; false when it lies wholly behind.
bool ClipSegment(ViewPoint& a, ViewPoint& b, float nearZ) {
    const bool ain = a.v.z >= nearZ, bin = b.v.z >= nearZ;
    if (!ain && !bin) return false;
    // Exactly one end can be outside here, so only one of the two cuts runs and it uses the
    // untouched other end.
    if (!ain) a = Mix(a, b, (nearZ - a.v.z) / (b.v.z - a.v.z));
    if (!bin) b = Mix(b, a, (nearZ - b.v.z) / (a.v.z - b.v.z));
    return true;
}

// Keeps a screen polygon inside a band around the canvas. Points just in front of the near
// plane project very far out; rasterisers with integer edge maths overflow on them.
void ClipGuardBand(std::vector<DrawVertex>& poly, float w, float h) {
    struct Edge { float nx, ny, d; };  // keep nx*x + ny*y + d >= 0
    // Leaves one canvas size of margin on each side: for a width of 1080, x stays within -1080 to
    // 2160.
    const Edge edges[4] = {{1, 0, w}, {-1, 0, 2 * w}, {0, 1, h}, {0, -1, 2 * h}};
    std::vector<DrawVertex> next;
    for (const Edge& e : edges) {
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const DrawVertex& a = poly[i];
            const DrawVertex& b = poly[(i + 1) % poly.size()];
            const float sa = e.nx * a.position.x + e.ny * a.position.y + e.d;
            const float sb = e.nx * b.position.x + e.ny * b.position.y + e.d;
            if (sa >= 0) next.push_back(a);
            if ((sa >= 0) != (sb >= 0)) {
                // sa and sb have opposite sides of zero, so their difference is not zero, and t is
                // the share of the way from a to b.
                const float t = sa / (sa - sb);
                next.push_back({a.position + (b.position - a.position) * t, Color::Lerp(a.color, b.color, t)});
            }
        }
        // The result of one edge is the input of the next, so what remains satisfies all the edges
        // done so far.
        poly.swap(next);
        if (poly.size() < 3) return;
    }
}

int ArcSegments(float radiusPx, float sweepRadians) {
    // About one segment per 3 pixels of arc: a full circle of radius 30 is 188.5 pixels long and
    // gets 63.
    const float n = std::ceil(radiusPx * sweepRadians / 3.f);
    // Tested before the cast, because converting an infinite or NaN float to int is undefined.
    return std::isfinite(n) ? static_cast<int>(std::clamp(n, 4.f, 96.f)) : 4;
}

void AppendArc(std::vector<DrawVertex>& poly, Vector2 c, float r, float from, float sweep, Color col, bool includeEnd) {
    const int n = ArcSegments(r, std::fabs(sweep));
    // A full circle leaves out its end point, which would repeat the first one; a half circle
    // needs both ends.
    const int last = includeEnd ? n : n - 1;
    for (int i = 0; i <= last; ++i) {
        const float a = from + sweep * static_cast<float>(i) / static_cast<float>(n);
        poly.push_back({{c.x + std::cos(a) * r, c.y + std::sin(a) * r}, col});
    }
}

}  // namespace

// Call this after pushing the indices, with the index count from before. A run that directly
// follows one with the same blending is merged into it, which keeps the drawing order while using
// fewer runs.
void DrawMesh::MarkRun(std::size_t firstIndex, bool blended) {
    const int first = static_cast<int>(firstIndex);
    const int count = static_cast<int>(indices.size()) - first;
    if (count <= 0) return;
    if (!runs.empty() && runs.back().blended == blended && runs.back().firstIndex + runs.back().indexCount == first) {
        runs.back().indexCount += count;
        return;
    }
    runs.push_back({first, count, blended});
}

// Fills a convex outline given in either winding with a fan of triangles from its first corner; a
// concave outline would be filled wrongly. A positive fringe adds a soft border.
void AppendConvex(std::span<const DrawVertex> poly, float fringe, DrawMesh& out) {
    const std::size_t n = poly.size();
    if (n < 3) return;
    float area2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = poly[i].position, b = poly[(i + 1) % n].position;
        // Shoelace sum: twice the area, with a sign that tells the winding.
        area2 += a.x * b.y - b.x * a.y;
    }
    if (!(std::fabs(area2) >= 1e-6f)) return;  // degenerate, or not a number at all
    // Walk counter-clockwise so that (dy, -dx) points out of the shape.
    auto at = [&](std::size_t i) -> const DrawVertex& { return area2 > 0 ? poly[i] : poly[n - 1 - i]; };

    // One translucent corner is enough to make the whole fill blended.
    bool translucent = false;
    for (const DrawVertex& v : poly) translucent = translucent || v.color.a < 1.f;
    // The mesh is shared by all shapes, so indices are offset by the vertices already in it.
    const int base = static_cast<int>(out.vertices.size());
    const std::size_t firstIndex = out.indices.size();
    if (fringe <= 0) {
        for (std::size_t i = 0; i < n; ++i) out.vertices.push_back(at(i));
        for (std::size_t i = 1; i + 1 < n; ++i) {
            out.indices.push_back(base);
            out.indices.push_back(base + static_cast<int>(i));
            out.indices.push_back(base + static_cast<int>(i) + 1);
        }
        out.MarkRun(firstIndex, translucent);
        return;
    }

    // Soft edge: an inner copy of the outline at full colour and an outer one fading to clear.
    std::vector<Vector2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = at(i).position, b = at((i + 1) % n).position;
        const Vector2 d = b - a;
        const float len = d.magnitude();
        // Repeated points give a zero normal instead of a division by zero.
        normals[i] = len > 1e-6f ? Vector2{d.y / len, -d.x / len} : Vector2{};
    }
    const float half = fringe * 0.5f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 n0 = normals[(i + n - 1) % n], n1 = normals[i];
        Vector2 dm = (n0 + n1) * 0.5f;
        const float d2 = dm.x * dm.x + dm.y * dm.y;
        // Dividing by the squared length makes the offset move both edges by the full distance.
        // For a right angle with normals (1, 0) and (0, 1), dm is (0.5, 0.5), d2 is 0.5 and the
        // result is (1, 1). The cap of 4 takes effect once d2 drops below 0.25.
        if (d2 > 1e-6f) dm = dm * std::min(1.f / d2, 4.f);  // sharp corners: limit the spike
        const DrawVertex& v = at(i);
        // Vertices go in pairs, inner at even and outer at odd offsets, which the index code below
        // relies on. Half the fringe lies inside the true edge and half outside.
        out.vertices.push_back({v.position - dm * half, v.color});
        out.vertices.push_back({v.position + dm * half, v.color.WithAlpha(0)});
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        out.indices.push_back(base);
        out.indices.push_back(base + static_cast<int>(2 * i));
        out.indices.push_back(base + static_cast<int>(2 * (i + 1)));
    }
    out.MarkRun(firstIndex, translucent);
    // The border fades to clear, so it is blended even around an opaque fill. An opaque square
    // gives 6 unblended indices and then 24 blended ones.
    const std::size_t fringeIndex = out.indices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int in0 = base + static_cast<int>(2 * i), out0 = in0 + 1;
        // The remainder joins the last corner to the first, closing the ring.
        const int in1 = base + static_cast<int>(2 * ((i + 1) % n)), out1 = in1 + 1;
        out.indices.insert(out.indices.end(), {in0, in1, out1, in0, out1, out0});
    }
    out.MarkRun(fringeIndex, true);
}

// Appends to out without clearing it, so several lists can be built into one mesh.
void DrawList::Build(const ScreenProjection& proj, float fringe, DrawMesh& out) const {
    std::vector<float> keys(primitives_.size());
    // Keys are worked out once per shape, as the sort compares each of them many times.
    for (std::size_t i = 0; i < primitives_.size(); ++i) keys[i] = DepthKey(primitives_[i], proj);
    std::vector<std::uint32_t> order(primitives_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Primitive& pa = primitives_[a];
        const Primitive& pb = primitives_[b];
        // Sorting order outranks depth. Within one order the larger key goes first, so a shape at
        // 12 is painted before one at 7. The sequence settles ties, since std::sort does not keep
        // equal items in place.
        if (pa.sortingOrder != pb.sortingOrder) return pa.sortingOrder < pb.sortingOrder;
        if (keys[a] != keys[b]) return keys[a] > keys[b];
        return pa.sequence < pb.sequence;
    });

    const float nearZ = proj.nearClip(), farZ = proj.farClip();
    std::vector<ViewPoint> view, clipped;
    std::vector<DrawVertex> screen;
    for (std::uint32_t idx : order) {
        const Primitive& p = primitives_[idx];
        view.clear();
        bool anyInRange = false;
        for (std::uint32_t i = 0; i < p.count; ++i) {
            const Point& pt = points_[p.first + i];
            view.push_back({proj.ToView(pt.position), pt.color});
            if (view.back().v.z <= farZ) anyInRange = true;
        }
        // A shape is dropped only when all its points are beyond the far plane; one that straddles
        // it is drawn whole.
        if (!anyInRange) continue;
        screen.clear();
        switch (p.kind) {
        case Kind::Polygon: {
            // Must come before projection: points behind the eye would be divided by a negative
            // depth and appear mirrored.
            ClipNear(view, nearZ, clipped);
            if (clipped.size() < 3) break;
            for (const ViewPoint& v : clipped) screen.push_back({proj.ViewToScreen(v.v).xy(), v.c});
            break;
        }
        case Kind::Disc: {
            // A disc is judged by its centre alone and is never cut: it is drawn whole or not at
            // all. Leaving the switch with screen empty skips the shape.
            if (view[0].v.z < nearZ) break;
            const Vector2 c = proj.ViewToScreen(view[0].v).xy();
            const float r = p.size * proj.PixelsPerUnit(view[0].v.z);
            // Written as a negation so that a NaN radius is rejected along with discs too small to
            // see.
            if (!(r >= 0.05f)) break;
            AppendArc(screen, c, r, 0, 2 * Mathf::PI, view[0].c, false);
            break;
        }
        case Kind::Line:
        case Kind::Capsule: {
            ViewPoint a = view[0], b = view[1];
            if (!ClipSegment(a, b, nearZ)) break;
            const Vector2 sa = proj.ViewToScreen(a.v).xy(), sb = proj.ViewToScreen(b.v).xy();
            const float scale = p.kind == Kind::Line ? 0.5f : 1.f;  // width vs radius
            // Each end is scaled at its own depth, so a line or capsule running away from the
            // camera tapers.
            const float ra = p.size * scale * proj.PixelsPerUnit(a.v.z);
            const float rb = p.size * scale * proj.PixelsPerUnit(b.v.z);
            const Vector2 d = sb - sa;
            const float len = d.magnitude();
            if (p.kind == Kind::Line) {
                // With no length on screen there is no direction to widen the line across.
                if (len < 1e-4f) break;
                const Vector2 nrm{-d.y / len, d.x / len};
                screen.push_back({sa + nrm * ra, a.c});
                screen.push_back({sa - nrm * ra, a.c});
                screen.push_back({sb - nrm * rb, b.c});
                screen.push_back({sb + nrm * rb, b.c});
            } else if (len < 1e-3f) {
                // Seen end-on, a capsule is a circle; the larger radius covers both ends.
                AppendArc(screen, sa, std::max(ra, rb), 0, 2 * Mathf::PI, a.c, false);
            } else {
                const float ang = std::atan2(d.y, d.x);
                const float quarter = Mathf::PI * 0.5f;
                // Two half circles form the outline, and the gaps between them become the straight
                // sides. For a capsule pointing right, the first runs from 90 to 270 degrees
                // around the start and the second from -90 to 90 around the end.
                AppendArc(screen, sa, ra, ang + quarter, Mathf::PI, a.c, true);
                AppendArc(screen, sb, rb, ang - quarter, Mathf::PI, b.c, true);
            }
            break;
        }
        }
        if (screen.size() < 3) continue;
        // May leave fewer than three points when the shape is far off the canvas; AppendConvex
        // ignores those.
        ClipGuardBand(screen, proj.screenWidth(), proj.screenHeight());
        AppendConvex(screen, fringe, out);
    }
}

// ---------------------------------------------------------------- collection

void CollectWorldDrawables(World& world, DrawList& list) {
    // Adds to whatever the list already holds, so call Clear first for a fresh frame.
    world.ForEachComponent([&list](Component& c) {
        auto* d = dynamic_cast<WorldDrawable*>(&c);
        if (!d || !d->isActiveAndEnabled()) return;
        // Each drawable starts from a clean state so one cannot reorder the next.
        list.sortingOrder = d->sortingOrder;
        list.depthBias = 0;
        list.ClearDepthAnchor();
        d->Draw(list);
    });
    // Shapes recorded after the walk must not inherit the state of the last drawable.
    list.ClearDepthAnchor();
    list.sortingOrder = 0;
    list.depthBias = 0;
}

}  // namespace eng
