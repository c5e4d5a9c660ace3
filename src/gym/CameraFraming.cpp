#include "gym/CameraFraming.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/World.h"
#include "gym/BaseCharacter.h"
#include "gym/CameraManager.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"

namespace ironpulse {

float CameraFraming::ReachOf(std::string_view anim) {
    if (anim == "Pull_Up" || anim == "Leg_Raise") return 2.55f;  // hanging from the bar
    if (anim == "Box_Jump" || anim == "Jump_Squat" || anim == "Burpee") return 2.2f;
    if (anim == "Kettlebell_Press" || anim == "Arm_Circle" || anim == "Dumbbell_Raise") return 2.1f;
    return 1.95f;
}

eng::Vector3 CameraFraming::FramingFor(float reach) const {
    const eng::Camera* cam = camera.get();
    const CameraManager* r = rig.get();
    if (!cam || !r || !r->posCamPlay) return {};
    const eng::Vector3 anchor = r->posCamPlay->transform.localPosition;
    const float pitch = r->posCamPlay->transform.localEulerAngles.x * eng::Mathf::Deg2Rad;
    const float t = std::tan(cam->fieldOfView * 0.5f * eng::Mathf::Deg2Rad);
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    // Screen height (fraction from the bottom) of a point at height y on the client's
    // axis, seen from (height h, distance d in front of the client).
    auto screen = [&](float y, float h, float d) {
        const float dy = y - h, dz = d;
        const float camY = dy * cp + dz * sp;
        const float camZ = dz * cp - dy * sp;
        return 0.5f + 0.5f * camY / (camZ * t);
    };
    float h = std::max(anchor.y, 0.5f), d = std::max(-anchor.z, 1.f);
    const float bottom = -0.05f, top = reach + 0.1f, want = bandTop - bandBottom;
    // The anchor follows this answer, so from the second frame on it starts next to the
    // fixed point and a pass or two settle it.
    for (int i = 0; i < 60; ++i) {
        const float lo = screen(bottom, h, d), hi = screen(top, h, d);
        const float nd = d * std::clamp((hi - lo) / want, 0.8f, 1.25f);
        const float nh = h + ((lo + hi) * 0.5f - (bandBottom + bandTop) * 0.5f) * nd * 2 * t;
        const bool settled = std::fabs(nd - d) <= 1e-6f * d && std::fabs(nh - h) <= 1e-6f * std::max(1.f, std::fabs(h));
        d = nd;
        h = nh;
        if (settled) break;
    }
    return {anchor.x, h, -d};
}

void CameraFraming::Update() {
    CameraManager* r = rig.get();
    const GameManager* gm = GameManager::Instance.get();
    const BaseCharacter* c = gm ? gm->baseCharacter.get() : nullptr;
    if (!r || !r->posCamPlay || !c) return;
    const eng::Vector3 target = FramingFor(ReachOf(c->GetNameAnim()));
    eng::Transform& anchor = r->posCamPlay->transform;
    const float k = 1 - std::exp(-followSpeed * eng::Time::unscaledDeltaTime());
    anchor.localPosition = eng::Vector3::Lerp(anchor.localPosition, target, k);
    // The camera rides along while it is at the play anchor (not zoomed in or on its way).
    if (eng::Camera* cam = camera.get(); cam && !r->isZoom && r->isZoomComplete)
        cam->transform().localPosition = anchor.localPosition;
}

}  // namespace ironpulse
