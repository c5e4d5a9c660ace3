/*
 * Swings the needle with tweens that chain themselves and reads the board with a ray. Each
 * keepRotating call starts one sweep, whose completion calls it again unless stopRotating has set
 * stoppingRotating. Appear clears that flag and starts over from the left.
 */
#include "fight/SlapMeterController.h"

#include <algorithm>
#include <limits>

#include "core/EventDispatcher.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

void SlapMeterController::Awake() {
    Instance = this;
    rotationLeftRight = {73, -73, 0};
    isOnLeft = true;
}

void SlapMeterController::Start() {
    if (pointerHolder) pointerHolder->transform.localEulerAngles = {0, 0, isOnLeft ? rotationLeftRight.x : rotationLeftRight.y};
    keepRotating();
}

void SlapMeterController::Update() {
    timeToCheers += eng::Time::deltaTime();
    if (timeToCheers > kCheerEvery) {
        EventDispatcher::Instance()->PostEvent(EventID::OnAudiAttack);
        timeToCheers = 0;
    }
}

void SlapMeterController::keepRotating() {
    if (!pointerHolder) return;
    // From the left (+73) the sweep heads for -73. The flag flips as the sweep starts, so during
    // it isOnLeft names the side being approached.
    const float to = isOnLeft ? rotationLeftRight.y : rotationLeftRight.x;
    isOnLeft = !isOnLeft;
    // Ends any sweep still running, so that two tweens never turn the needle at once.
    sweep_.Kill();
    // The tuning buttons may take the duration to nothing or below: a sweep still takes a
    // moment, or the needle would restart its sweep without end within one frame.
    sweep_ = eng::DOLocalRotate(&pointerHolder->transform, {0, 0, to}, std::max(moveDuration, kShortestSweep))
                 .SetEase(easeType)
                 .OnComplete([this] {
                     if (!stoppingRotating) keepRotating();
                 })
                 .SetLink(gameObject()->life());
}

void SlapMeterController::stopRotating() {
    stoppingRotating = true;
    sweep_.Kill();
}

ColorSection SlapMeterController::getPlayerTapColorSection() {
    stopRotating();
    isOnLeft = true;
    return SectionUnderNeedle();
}

// A missing pointer, or a ray that meets no board collider, counts as Green.
ColorSection SlapMeterController::SectionUnderNeedle() const {
    if (!pointer) return ColorSection::Green;
    const eng::Transform& t = pointer->transform;
    const eng::Vector3 up = (t.TransformPoint({0, 1, 0}) - t.position()).normalized();
    const eng::Vector3 origin = t.position() + up * 3.f;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, up * -1.f, hit, std::numeric_limits<float>::infinity(), slapMeterBoardLayer))
        return ColorSection::Green;
    return SectionOfTag(hit.collider->gameObject()->tag);
}

void SlapMeterController::Appear() {
    gameObject()->SetActive(true);
    stoppingRotating = false;
    isOnLeft = true;
    // Puts the needle where isOnLeft says it is; otherwise the first sweep would begin wherever
    // the last tap stopped it.
    if (pointerHolder) pointerHolder->transform.localEulerAngles = {0, 0, rotationLeftRight.x};
    keepRotating();
}

void SlapMeterController::Disappear() { gameObject()->SetActive(false); }

}  // namespace ironpulse
