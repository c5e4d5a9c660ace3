/*
 * Sets the blink and effort weights of a face mesh each frame, after copying the body's shape
 * weights to it. The effort follows from the animator's state and loop position, while the blink
 * runs on two stored times: the start of the last one and the moment of the next.
 */
#include "art/character/FaceExpression.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/character/MeshBuilder.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace ironpulse::art {

float FaceExpression::EffortAt(std::string_view state, float normalizedTime) {
    if (state.empty() || state == "Running_Idle" || state == "idle" || state == "choose") return 0;
    // Within a quarter loop of the rep the face tightens, smoothly in and out.
    const float phase = normalizedTime - std::floor(normalizedTime);
    // u is 0 at the rep and 1 a quarter loop away: phase 0.5 gives 100, 0.375 gives 50, 0.25 gives
    // 0.
    const float u = std::fabs(phase - 0.5f) / 0.25f;
    if (u >= 1) return 0;
    return 100 * (0.5f + 0.5f * std::cos(u * eng::Mathf::PI));
}

float FaceExpression::BlinkAt(float since) {
    if (since < 0 || since >= kBlinkLength) return 0;
    // Shut quickly, open a little slower.
    const float shut = 0.06f;
    return since < shut ? 100 * since / shut : 100 * (1 - (since - shut) / (kBlinkLength - shut));
}

void FaceExpression::LateUpdate() {
    if (!face) return;
    if (body) {
        for (const char* shape : {"fat", "slim", "muscular"}) face->SetBlendShapeWeight(shape, body->GetBlendShapeWeight(shape));
    }
    const float now = eng::Time::time();
    eng::RandomSource& random = eng::World::Get().effectsRandom;
    // Negative means no blink is planned yet; the random wait keeps faces that appear together
    // from blinking in step.
    if (nextBlink_ < 0) nextBlink_ = now + random.Range(0.5f, 3.f);
    if (now >= nextBlink_) {
        blinkStart_ = now;
        nextBlink_ = now + random.Range(2.2f, 5.5f);
    }
    face->SetBlendShapeWeight(kBlinkShape, BlinkAt(now - blinkStart_));
    // A frozen exercise (no water) does not strain.
    const bool moving = anim && anim->speed > 0;
    face->SetBlendShapeWeight(kEffortShape, moving ? EffortAt(anim->currentState(), anim->normalizedTime()) : 0.f);
}

}  // namespace ironpulse::art
