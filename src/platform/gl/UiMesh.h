#pragma once
// Geometry of one UI graphic in the space of its rectangle: u, v run 0..1 from the
// bottom-left corner to the top-right (pads for shadows reach outside), texture
// coordinates run 0..1 from the texture's top-left. Fills cut this mesh; the renderer
// maps it onto the rectangle's world corners, so rotation and scale come for free.
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/UI.h"

namespace eng::gl {

struct UiVertex {
    float u = 0, v = 0;
    float tu = 0, tv = 0;
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
    void Clear() { vertices.clear(); indices.clear(); }
    bool empty() const { return indices.empty(); }
};

// Colour at height v of a vertical gradient (v clamped to the rectangle).
Color GradientAt(Color bottom, Color top, float v);

// A quad over [u0,u1] x [v0,v1] showing texture [tu0,tu1] x [tvTop,tvBottom], coloured by the
// vertical gradient bottom..top of the whole rectangle.
void AddQuad(UiMesh& mesh, float u0, float v0, float u1, float v1, float tu0, float tvTop, float tu1, float tvBottom,
             Color bottom, Color top);

// Nine-slice layout of a texture, in texture pixels.
struct NineSlice {
    float texW = 1, texH = 1;
    float left = 0, right = 0, top = 0, bottom = 0;
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
};

// Lays the nine-slice over the part [su0,su1] x [sv0,sv1] of a rectangle of size rectW x rectH
// (canvas units) at `pxPerUnit` texture pixels per canvas unit; corners keep their pixel size
// and shrink together when the rectangle is smaller than two of them.
void AddNineSlice(UiMesh& mesh, const NineSlice& ns, float rectW, float rectH, float pxPerUnit, Color bottom, Color top,
                  float su0 = 0, float sv0 = 0, float su1 = 1, float sv1 = 1);

// Keeps a*u + b*v + c >= 0.
struct HalfPlane {
    float a, b, c;
};
// Cuts every triangle of `in` to the convex region of `planes` and appends the pieces to `out`.
void ClipMesh(const UiMesh& in, std::span<const HalfPlane> planes, UiMesh& out);

// Applies an image's fill (method, origin, direction, amount) to `mesh`.
void ApplyFill(UiMesh& mesh, FillMethod method, int origin, bool clockwise, float amount);

// The part of a unit rectangle (as u0, v0, u1, v1) that keeps `aspect` (w/h) inside a rectangle
// of size w x h, centred.
Rect FitAspect(float w, float h, float aspect);

}  // namespace eng::gl
