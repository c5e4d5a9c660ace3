#pragma once
// Small helpers for art drawn in code: rotations of direction vectors, colour shades.
#include <cmath>

#include "engine/Math.h"

namespace ironpulse::art {

using eng::Color;
using eng::Vector3;

inline constexpr float kDeg = eng::Mathf::Deg2Rad;

// Rotations with the engine's conventions (left-handed, y up, degrees).
inline Vector3 RotX(Vector3 v, float deg) {
    const float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
inline Vector3 RotY(Vector3 v, float deg) {
    const float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
inline Vector3 RotZ(Vector3 v, float deg) {
    const float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An orthonormal frame: where a body part's own x, y and z axes point.
struct Frame {
    Vector3 right{1, 0, 0}, up{0, 1, 0}, fwd{0, 0, 1};
    Vector3 Apply(Vector3 v) const { return right * v.x + up * v.y + fwd * v.z; }
    // Turned about its own axes (yaw about up, then pitch about right, then roll about fwd).
    Frame Yawed(float deg) const { return {Apply(RotY({1, 0, 0}, deg)), up, Apply(RotY({0, 0, 1}, deg))}; }
    Frame Pitched(float deg) const { return {right, Apply(RotX({0, 1, 0}, deg)), Apply(RotX({0, 0, 1}, deg))}; }
    Frame Rolled(float deg) const { return {Apply(RotZ({1, 0, 0}, deg)), Apply(RotZ({0, 1, 0}, deg)), fwd}; }
};

inline Color Shade(Color c, float k) {  // k < 1 darker, > 1 lighter (towards white)
    if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
    const float t = std::min(k - 1.f, 1.f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

inline float Smooth01(float t) {
    t = eng::Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}
// 0 -> 1 -> 0 over one cycle, eased.
inline float Pulse(float phase) { return 0.5f - 0.5f * std::cos(phase * 2 * eng::Mathf::PI); }
inline float Wave(float phase) { return std::sin(phase * 2 * eng::Mathf::PI); }
inline float Frac(float x) { return x - std::floor(x); }

}  // namespace ironpulse::art
