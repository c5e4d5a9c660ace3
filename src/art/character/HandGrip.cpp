#include "art/character/HandGrip.h"

#include "art/character/MeshBuilder.h"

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

}  // namespace ironpulse::art
