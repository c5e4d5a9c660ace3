#include "engine/Camera.h"

#include "engine/World.h"

namespace eng {

Camera* Camera::main() {
    // Asked on every tap and effect: keep the last answer while it still holds.
    static Ref<Camera> cached;
    static uint64_t cachedWorld = 0;
    World& w = World::Get();
    if (Camera* c = cached.get();
        c && cachedWorld == w.serial() && c->isActiveAndEnabled() && c->gameObject()->tag == "MainCamera")
        return c;
    Camera* found = nullptr;
    w.ForEachComponent([&](Component& c) {
        if (found) return;
        auto* cam = dynamic_cast<Camera*>(&c);
        if (cam && cam->isActiveAndEnabled() && cam->gameObject()->tag == "MainCamera") found = cam;
    });
    cached = found;
    cachedWorld = w.serial();
    return found;
}

float Camera::aspect() const {
    World& w = World::Get();
    return w.screenWidth / w.screenHeight;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    World& w = World::Get();
    Vector3 p = transform().worldToLocalMatrix().MultiplyPoint(world);
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect();
        return {(p.x / halfW * 0.5f + 0.5f) * w.screenWidth, (p.y / halfH * 0.5f + 0.5f) * w.screenHeight, p.z};
    }
    float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float z = p.z == 0 ? 1e-6f : p.z;
    halfH = z * t;
    halfW = halfH * aspect();
    return {(p.x / halfW * 0.5f + 0.5f) * w.screenWidth, (p.y / halfH * 0.5f + 0.5f) * w.screenHeight, p.z};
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
    Vector3 far = ScreenToWorldPoint({s.x, s.y, 1});
    return {origin, (far - origin).normalized()};
}

}  // namespace eng
