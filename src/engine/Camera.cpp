/*
 * Picks the main camera and converts points between world, camera and screen space.
 * WorldToScreenPoint and ScreenToWorldPoint are inverses for a non-zero depth, provided z, the
 * distance in front of the camera, is carried along; ScreenPointToRay is built on the second. They
 * read the screen size from World on the call, so a resize changes the next result.
 */
#include "engine/Camera.h"

#include "engine/World.h"

namespace eng {

Camera* Camera::main() {
    // Asked on every tap and effect: keep the last answer while it still holds.
    static Ref<Camera> cached;
    static uint64_t cachedWorld = 0;
    World& w = World::Get();
    if (Camera* c = cached.get();
        c && cachedWorld == w.serial() && c->isActiveAndEnabled() && !c->root && c->gameObject()->tag == "MainCamera")
        return c;
    Camera* found = nullptr;
    w.ForEachComponent([&](Component& c) {
        // The callback returns nothing that could end the walk, so the first match wins and later
        // visits leave at once.
        if (found) return;
        auto* cam = dynamic_cast<Camera*>(&c);
        if (cam && cam->isActiveAndEnabled() && !cam->root && cam->gameObject()->tag == "MainCamera") found = cam;
    });
    cached = found;
    cachedWorld = w.serial();
    return found;
}

float Camera::aspect() const {
    World& w = World::Get();
    return w.screenWidth / w.screenHeight;
}

Matrix4 Camera::projectionMatrix(float aspectRatio) const {
    const float a = aspectRatio > 0 ? aspectRatio : aspect();
    const float n = nearClipPlane, f = farClipPlane;
    Matrix4 p{};
    if (orthographic) {
        p.m[0] = 1.f / (orthographicSize * a);
        p.m[5] = 1.f / orthographicSize;
        p.m[10] = 2.f / (f - n);
        p.m[14] = -(f + n) / (f - n);
        p.m[15] = 1;
        return p;
    }
    const float t = 1.f / std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    p.m[0] = t / a;
    p.m[5] = t;
    // Together with m[14], z = n gives -n and z = f gives f; dividing by w = z makes them -1 and
    // +1.
    p.m[10] = (f + n) / (f - n);
    p.m[11] = 1;  // w = z: the camera looks down +z
    p.m[14] = -2.f * f * n / (f - n);
    return p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    World& w = World::Get();
    const Vector3 p = worldToCameraMatrix().MultiplyPoint(world);
    const Matrix4 proj = projectionMatrix();
    const float cx = proj.m[0] * p.x, cy = proj.m[5] * p.y;
    float cw = orthographic ? 1.f : p.z;
    // Avoids dividing by zero level with the camera. Behind it the divisor is negative and mirrors
    // x and y, so check the sign of z.
    if (cw == 0) cw = 1e-6f;
    return {(cx / cw * 0.5f + 0.5f) * w.screenWidth, (cy / cw * 0.5f + 0.5f) * w.screenHeight, p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    World& w = World::Get();
    float nx = (s.x / w.screenWidth - 0.5f) * 2.f, ny = (s.y / w.screenHeight - 0.5f) * 2.f;
    float halfH = orthographic ? orthographicSize : s.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    return transform().TransformPoint({nx * halfW, ny * halfH, s.z});
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    Vector3 origin = transform().position();
    if (orthographic) {
        Vector3 o = ScreenToWorldPoint({s.x, s.y, 0});
        return {o, transform().forward()};
    }
    // At depth 0 a perspective view shrinks to the camera's own position, so depth 1 is used to
    // get a direction.
    Vector3 far = ScreenToWorldPoint({s.x, s.y, 1});
    return {origin, (far - origin).normalized()};
}

}  // namespace eng
