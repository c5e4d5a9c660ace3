#pragma once
// A client's face alive: it strains at the top of every repetition of an exercise (the
// "effort" shape, swelling in and out around the rep) and blinks now and then. The face is
// a mesh of its own; it takes the body's shape weights (fat, slim, muscular) from the body
// each frame so it always sits on the head beneath.
#include <string_view>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SkinnedMeshRenderer.h"

namespace ironpulse::art {

class FaceExpression : public eng::Behaviour<FaceExpression> {
public:
    eng::Ref<eng::SkinnedMeshRenderer> body, face;
    eng::Ref<eng::Animator> anim;

    void LateUpdate() override;

    // The effort, 0..100, at a point of a loop of animation `state`: only exercises strain,
    // most at the rep (half way through the loop), not at all away from it.
    static float EffortAt(std::string_view state, float normalizedTime);
    // How far shut the eyes are, 0..100, `since` seconds into a blink.
    static float BlinkAt(float since);
    static constexpr float kBlinkLength = 0.18f;

private:
    float nextBlink_ = -1, blinkStart_ = -100;
};

}  // namespace ironpulse::art
