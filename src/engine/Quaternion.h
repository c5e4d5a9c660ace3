#pragma once
// Unit quaternions for blending rotations (animation keys): made from and turned back
// into the euler angles transforms use (degrees, applied Z, then X, then Y).
#include <cmath>

#include "engine/Math.h"

namespace eng {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion AngleAxis(float deg, Vector3 axis) {
        const Vector3 a = axis.normalized();
        const float h = deg * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    static Quaternion Euler(Vector3 e) {
        return AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
    }
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Quaternion normalized() const {
        const float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-8f ? Quaternion{x / m, y / m, z / m, w / m} : Quaternion{};
    }
    // Along the shorter way round, normalised (close to a slerp for nearby keys).
    static Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
        if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    Vector3 eulerAngles() const {
        float ys[3], xs[3];
        EulerAtan2Args(ys, xs);
        return Vector3{Mathf::Atan2(ys[0], xs[0]), Mathf::Atan2(ys[1], xs[1]), Mathf::Atan2(ys[2], xs[2])} *
               Mathf::Rad2Deg;
    }
    // Each euler angle (x, y, z, radians) is atan2(ys[k], xs[k]): for turning many
    // rotations into angles in one pass (Mathf::Atan2Many).
    void EulerAtan2Args(float ys[3], float xs[3]) const {
        // Rows 0..2 of the rotation matrix, the terms the Y*X*Z decomposition needs;
        // x is asin(-m12), taken as atan2(s, sqrt(1 - s*s)).
        const float m02 = 2 * (x * z + w * y), m12 = 2 * (y * z - w * x), m22 = 1 - 2 * (x * x + y * y);
        const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
        const float s = Mathf::Clamp(-m12, -1.f, 1.f);
        ys[0] = s;
        xs[0] = std::sqrt((1 - s) * (1 + s));
        ys[1] = m02;
        xs[1] = m22;
        ys[2] = m10;
        xs[2] = m11;
    }
};

}  // namespace eng
