#pragma once
// World-space drawing for art made in code (the gym room, the characters): game
// components record filled shapes in world coordinates; the front end projects them
// through the main camera, sorts them far to near and fills the triangles. Nothing
// here knows a renderer, so the projection and the tessellation can be tested alone.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace eng {

class Camera;
class World;

// A vertex on the logical canvas (origin bottom left, y up).
struct DrawVertex {
    Vector2 position;
    Color color;
};

// Screen-space triangles, in painter's order.
struct DrawMesh {
    // Consecutive index ranges that are opaque or need blending, in drawing order (a software
    // rasteriser fills opaque runs much faster without blending).
    struct Run {
        int firstIndex = 0, indexCount = 0;
        bool blended = false;
    };
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<Run> runs;
    void Clear() { vertices.clear(); indices.clear(); runs.clear(); }
    // Marks the indices added since `firstIndex` as one run.
    void MarkRun(std::size_t firstIndex, bool blended);
};

// The camera's view of the world, captured once per frame. Matches Camera::WorldToScreenPoint.
class ScreenProjection {
public:
    static ScreenProjection From(const Camera& camera, float screenWidth, float screenHeight);

    Vector3 ToView(Vector3 world) const { return view_.MultiplyPoint(world); }
    // View-space point to the canvas; z stays the distance in front of the camera.
    Vector3 ViewToScreen(Vector3 view) const;
    Vector3 WorldToScreen(Vector3 world) const { return ViewToScreen(ToView(world)); }
    // Canvas pixels covered by one world unit at view depth z.
    float PixelsPerUnit(float z) const;
    float nearClip() const { return near_; }
    float farClip() const { return far_; }
    bool orthographic() const { return ortho_; }
    Vector3 cameraPosition() const { return eye_; }
    float screenWidth() const { return width_; }
    float screenHeight() const { return height_; }

private:
    Matrix4 view_ = Matrix4::Identity();
    Vector3 eye_{};
    float width_ = 1, height_ = 1, tanHalf_ = 1, orthoSize_ = 5, near_ = 0.1f, far_ = 1000;
    bool ortho_ = false;
};

class DrawList {
public:
    enum class Kind : std::uint8_t { Polygon, Line, Disc, Capsule };

    struct Primitive {
        Kind kind = Kind::Polygon;
        std::uint32_t first = 0, count = 0;  // range in points(): polygon corners, or the 1-2 end points
        float size = 0;                      // line width, disc or capsule radius (world units)
        int sortingOrder = 0;
        float depthBias = 0;
        std::optional<Vector3> depthAnchor;
        std::uint32_t sequence = 0;
    };
    struct Point {
        Vector3 position;
        Color color;
    };

    // Convex, filled; corners in order (either winding).
    void Polygon(std::span<const Vector3> corners, Color color);
    void Polygon(std::span<const Vector3> corners, std::span<const Color> colors);
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);
    // Colour `ab` along the edge a-b blending to `cd` along c-d (e.g. floor to ceiling).
    void GradientQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ab, Color cd);
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color);
    // A strip of constant world width, facing the camera.
    void Line(Vector3 a, Vector3 b, float widthWorld, Color color);
    // A round dot facing the camera.
    void Disc(Vector3 center, float radiusWorld, Color color);
    // A limb: a line with round ends.
    void Capsule(Vector3 a, Vector3 b, float radiusWorld, Color color);

    // Painter's order: lower sortingOrder first, then far before near (camera distance of the
    // shape's centre, or of the depth anchor while one is set, plus depthBias), then the order
    // of recording. An anchor keeps a figure's parts in the order they were recorded.
    int sortingOrder = 0;
    float depthBias = 0;
    void SetDepthAnchor(Vector3 world) { anchor_ = world; }
    void ClearDepthAnchor() { anchor_.reset(); }

    void Clear();
    std::size_t size() const { return primitives_.size(); }
    bool empty() const { return primitives_.empty(); }
    const std::vector<Primitive>& primitives() const { return primitives_; }
    const std::vector<Point>& points() const { return points_; }

    // The sort key of one primitive: larger is farther.
    float DepthKey(const Primitive& p, const ScreenProjection& proj) const;
    // Projects, clips at the near plane, sorts and tessellates everything into `out` (appended).
    // `fringe` is the width of the soft edge in canvas pixels (0: hard edges).
    void Build(const ScreenProjection& proj, float fringe, DrawMesh& out) const;

private:
    Primitive& Add(Kind kind, float size);
    std::vector<Primitive> primitives_;
    std::vector<Point> points_;
    std::optional<Vector3> anchor_;
};

// A component that draws itself into the world draw list every frame it is active.
class WorldDrawable : public Component {
public:
    virtual void Draw(DrawList& list) const = 0;
    int sortingOrder = 0;
};

// Asks every active WorldDrawable of the live scenes to draw (in hierarchy order).
void CollectWorldDrawables(World& world, DrawList& list);

// Fills a convex screen polygon (canvas pixels) into the mesh, with a soft edge of `fringe` pixels.
void AppendConvex(std::span<const DrawVertex> polygon, float fringe, DrawMesh& out);

}  // namespace eng
