#pragma once
// Small value types shared by the engine and the game: vectors, colours, rects.
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA written as in a design tool
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Axis-aligned rectangle, y up (the engine's screen space has its origin at the bottom left).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < x + width && x < o.x + o.width && o.y < y + height && y < o.y + o.height;
    }
    // The common part of both (zero width or height when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // half to even, as the game expects
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// atan2 to within 2e-8 rad of the exact angle (below a float's own rounding), several times
// cheaper than the C library's: the bone poses turn every animated bone's rotation back into
// angles every frame. A polynomial in the ratio of the smaller to the larger coordinate
// (Abramowitz and Stegun 4.4.49), evaluated in pairs so that its steps overlap, and the
// quadrant by selection rather than branches, so that a pose's three angles overlap too.
// Zero, infinite and NaN coordinates take the library's way.
// The polynomial alone, for coordinates that are finite and not both zero.
inline float Atan2Finite(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y), big = std::max(ax, ay);
    const float r = std::min(ax, ay) / big, z = r * r, z2 = z * z, z4 = z2 * z2;
    const float p01 = 1.f - 0.3333314528f * z, p23 = 0.1999355085f - 0.1420889944f * z;
    const float p45 = 0.1065626393f - 0.0752896400f * z, p67 = 0.0429096138f - 0.0161657367f * z;
    const float p = (p01 + z2 * p23) + z4 * ((p45 + z2 * p67) + z4 * 0.0028662257f);
    float a = r * p;
    a = ay > ax ? PI * 0.5f - a : a;
    a = x < 0 ? PI - a : a;
    return std::copysign(a, y);
}
inline bool Atan2NeedsLibrary(float y, float x) {
    const float sum = std::fabs(x) + std::fabs(y);
    return !(sum > 0) | !(sum < HUGE_VALF);  // a NaN fails both; no branch, for Atan2Many
}
inline float Atan2(float y, float x) {
    if (Atan2NeedsLibrary(y, x)) [[unlikely]]
        return std::atan2(y, x);
    return Atan2Finite(y, x);
}
// out[i] = Atan2(y[i], x[i]) for n pairs: one pass without branches, which the compiler
// runs several pairs at a time, then the rare pairs the polynomial does not take.
inline void Atan2Many(const float* y, const float* x, float* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // Stand-in coordinates keep the pass free of division by zero; fixed up below.
        const bool plain = !Atan2NeedsLibrary(y[i], x[i]);
        out[i] = Atan2Finite(plain ? y[i] : 0.f, plain ? x[i] : 1.f);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (Atan2NeedsLibrary(y[i], x[i])) [[unlikely]]
            out[i] = std::atan2(y[i], x[i]);
}
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b))); }
}  // namespace Mathf

}  // namespace eng
