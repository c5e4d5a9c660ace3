#pragma once
// Signed distances (negative inside) of the basic 2D shapes that code-drawn pictures are
// made of, in design units (y down).
#include <span>

#include "engine/Math.h"

namespace eng::sdf {

float Circle(Vector2 p, Vector2 c, float r);
// Rounded box centred at c with half extents (hx, hy), corner radius r, turned by `deg`.
float Box(Vector2 p, Vector2 c, float hx, float hy, float r = 0, float deg = 0);
// A segment with round caps of radius r (a capsule).
float Segment(Vector2 p, Vector2 a, Vector2 b, float r);
// A polygon, either winding, convex or not.
float Polygon(Vector2 p, std::span<const Vector2> pts);
float Ring(Vector2 p, Vector2 c, float r, float width);
// Part of a ring between angles a0..a1 (radians, y down: -pi/2 is up), round ends.
float Arc(Vector2 p, Vector2 c, float r, float a0, float a1, float width);
// Five-pointed star (or n points), point up.
float Star(Vector2 p, Vector2 c, float outer, float inner, int points = 5);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
float SmoothUnion(float a, float b, float k);

}  // namespace eng::sdf
