#include "art/character/HandGrip.h"

#include "art/character/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace ironpulse::art {

bool HandGrip::IsGloves(const eng::GameObject& piece) { return piece.name.rfind("gloves_", 0) == 0; }

void HandGrip::ShowGloves(bool show) const {
    if (!avatar) return;
    for (const auto& child : avatar->children())
        if (IsGloves(*child) && child->activeSelf() != show) child->SetActive(show);
}

void HandGrip::OnEnable() {
    if (body) body->SetBlendShapeWeight(kGripShape, 100);
    ShowGloves(false);
}

void HandGrip::OnDisable() {
    if (body) body->SetBlendShapeWeight(kGripShape, 0);
    ShowGloves(true);
}

void HandGrip::LateUpdate() { ShowGloves(false); }

void HeldInBothHands::LateUpdate() {
    eng::Transform* hand = transform().parent();
    if (!hand || !otherHand) return;
    const eng::Vector3 d = hand->InverseTransformPoint(otherHand->transform.position());
    if (d.magnitude() < 1e-4f) return;
    const eng::Vector3 u = d.normalized();
    transform().localPosition = d * 0.5f;
    constexpr float deg = eng::Mathf::Rad2Deg;
    if (!rimInFists) {
        // x onto u: a turn about z lifts it to u's height, one about y swings it round.
        transform().localEulerAngles = {0, std::atan2(-u.z, u.x) * deg, std::asin(std::clamp(u.y, -1.f, 1.f)) * deg};
        return;
    }
    // x onto u and y onto the fist's axis (the anchor's x) square to it; the euler angles of
    // that basis, turned about z, then x, then y.
    eng::Vector3 v = eng::Vector3{1, 0, 0} - u * u.x;
    if (v.magnitude() < 1e-4f) v = eng::Vector3::Cross({0, 0, 1}, u);
    v = v.normalized();
    const eng::Vector3 z = eng::Vector3::Cross(u, v);
    transform().localEulerAngles = {std::asin(std::clamp(-z.y, -1.f, 1.f)) * deg, std::atan2(z.x, z.z) * deg,
                                    std::atan2(u.y, v.y) * deg};
}

}  // namespace ironpulse::art
