/*
 * Builds and inverts the matrices that place objects, and converts positions, angles and scales
 * between local and world space. Only local values are stored; world values are worked out on each
 * call by climbing the parents, so there is no cache to refresh after a change, but the cost grows
 * with depth. Setters for world values convert through the parent and write the local fields.
 * Points go back to local space by undoing each placement in turn, with the matrix inverse as the
 * fallback.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace eng {

Matrix4 Matrix4::Identity() {
    Matrix4 r{};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
}

// Elements are stored by column, so m[k * 4 + row] is column k. The product applies o first and
// this matrix second, which is why parents stand on the left.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

// A positive angle turns +Y towards +Z here, +Z towards +X in RotY and +X towards +Y in RotZ.
// UndoPlacements relies on the same three functions and order as TRS, so the signs have to change
// together.
static Matrix4 RotX(float d) {
    Matrix4 r = Matrix4::Identity();
    float c = std::cos(d * Mathf::Deg2Rad), s = std::sin(d * Mathf::Deg2Rad);
    r.m[5] = c; r.m[6] = s; r.m[9] = -s; r.m[10] = c;
    return r;
}
static Matrix4 RotY(float d) {
    Matrix4 r = Matrix4::Identity();
    float c = std::cos(d * Mathf::Deg2Rad), s = std::sin(d * Mathf::Deg2Rad);
    r.m[0] = c; r.m[2] = -s; r.m[8] = s; r.m[10] = c;
    return r;
}
static Matrix4 RotZ(float d) {
    Matrix4 r = Matrix4::Identity();
    float c = std::cos(d * Mathf::Deg2Rad), s = std::sin(d * Mathf::Deg2Rad);
    r.m[0] = c; r.m[1] = s; r.m[4] = -s; r.m[5] = c;
    return r;
}

Matrix4 Matrix4::TRS(Vector3 t, Vector3 e, Vector3 s) {
    // Translate x rotate x scale without the two outer products: the rotation's columns
    // scaled, the translation as the last column.
    const bool noRot = e.x == 0 && e.y == 0 && e.z == 0;
    Matrix4 r = noRot ? Identity() : RotY(e.y) * RotX(e.x) * RotZ(e.z);
    const float sc[3] = {s.x, s.y, s.z};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) r.m[col * 4 + row] *= sc[col];
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
// Leaves out the translation column, as directions and normals must not shift with the object's
// position. The result keeps any scale, so callers wanting unit length normalize it.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // General 4x4 inverse (cofactors); transforms here are always invertible unless scaled to 0.
    const float* a = m;
    Matrix4 r{};
    float* inv = r.m;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A nearly singular matrix yields the identity instead of dividing by almost nothing. The
    // limit applies to the volume scale: a uniform scale of 0.00005 has a determinant of about
    // 1.25e-13 and already falls under it.
    if (std::fabs(det) < 1e-12f) return Identity();
    float id = 1.f / det;
    for (float& v : r.m) v *= id;
    return r;
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = Matrix4::TRS(localPosition, localEulerAngles, localScale);
    if (Transform* p = parent()) return p->localToWorldMatrix() * local;
    return local;
}

Vector3 Transform::position() const {
    // The object's own rotation and scale do not affect where its origin lies, so the parent's
    // matrix is enough.
    if (Transform* p = parent()) return p->localToWorldMatrix().MultiplyPoint(localPosition);
    return localPosition;
}

namespace {

// A world point in the space of `t`, undoing each placement from the root down (take away
// its position, turn back by its rotation, divide by its scale) instead of inverting the
// whole chain's matrix. False for a chain with a zero scale or too deep to list here,
// which the matrix inverse handles.
bool UndoPlacements(const Transform& t, Vector3 world, Vector3& out) {
    constexpr int kMaxDepth = 32;
    const Transform* chain[kMaxDepth];
    int n = 0;
    for (const Transform* a = &t; a; a = a->parent()) {
        if (n == kMaxDepth) return false;
        chain[n++] = a;
    }
    Vector3 v = world;
    // The chain was listed from the object up to the root, so it is walked backwards: the
    // outermost placement was applied last and has to come off first.
    for (int i = n - 1; i >= 0; --i) {
        const Transform& a = *chain[i];
        const Vector3 s = a.localScale, e = a.localEulerAngles;
        if (s.x == 0 || s.y == 0 || s.z == 0) return false;
        v = v - a.localPosition;
        if (e.x != 0 || e.y != 0 || e.z != 0) {
            const Matrix4 r = RotY(e.y) * RotX(e.x) * RotZ(e.z);  // turned back by its transpose
            // The rows of this product are the columns of r, which is the inverse for a pure
            // rotation. For a placement at (10, 0, 0) turned 90 about Z with scale 2, the world
            // point (10, 4, 0) becomes (0, 4, 0), then (4, 0, 0), then (2, 0, 0).
            v = {r.m[0] * v.x + r.m[1] * v.y + r.m[2] * v.z, r.m[4] * v.x + r.m[5] * v.y + r.m[6] * v.z,
                 r.m[8] * v.x + r.m[9] * v.y + r.m[10] * v.z};
        }
        v = {v.x / s.x, v.y / s.y, v.z / s.z};
    }
    out = v;
    return true;
}

}  // namespace

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 local;
    if (UndoPlacements(*this, world, local)) return local;
    // If a scale in the chain is 0 and the determinant comes out near zero, Inverse returns the
    // identity and the world point comes back unchanged.
    return worldToLocalMatrix().MultiplyPoint(world);
}

void Transform::SetPosition(Vector3 world) {
    // The target is expressed in the parent's space because localPosition is stored there; a later
    // move of the parent therefore carries the object along.
    if (Transform* p = parent()) localPosition = p->InverseTransformPoint(world);
    else localPosition = world;
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEulerAngles;
    // Angles are added axis by axis and not wrapped, so 270 under a parent at 180 reads 450.
    for (Transform* p = parent(); p; p = p->parent()) e += p->localEulerAngles;
    return e;
}

void Transform::SetEulerAngles(Vector3 world) {
    Vector3 pe = parent() ? parent()->eulerAngles() : Vector3{};
    // Subtracts the same sum that eulerAngles adds, so the two agree: a world angle of 120 under a
    // parent at 90 stores 30.
    localEulerAngles = world - pe;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    // Multiplies the scales axis by axis and ignores rotations in between, so a parent's x scale
    // counts towards x even when the child is turned.
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale);
    return s;
}

}  // namespace eng
