#pragma once
// Local placement of a GameObject: position, euler rotation (degrees, applied Z, then X,
// then Y) and scale, with world-space conversions through the parents.
#include "engine/Math.h"

namespace eng {

class GameObject;

struct Matrix4 {
    float m[16];  // column-major
    static Matrix4 Identity();
    static Matrix4 TRS(Vector3 t, Vector3 eulerDeg, Vector3 s);
    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4 Inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vector3 localPosition{};
    Vector3 localEulerAngles{};
    Vector3 localScale{1, 1, 1};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;  // sum of the chain's angles (exact for rotations about one axis)
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 forward() const { return localToWorldMatrix().MultiplyVector({0, 0, 1}).normalized(); }

private:
    GameObject* owner_;
};

}  // namespace eng
