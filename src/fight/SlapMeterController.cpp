#include "fight/SlapMeterController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EventDispatcher.h"
#include "engine/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

namespace {

// Where a ray first enters a section's box, as a distance along the ray (infinity: never).
float EnterDistance(const MeterSection& s, eng::Vector3 origin, eng::Vector3 dir) {
    const eng::Transform& t = s.gameObject()->transform;
    const eng::Vector3 o = t.InverseTransformPoint(origin);
    const eng::Vector3 d = t.InverseTransformPoint(origin + dir) - o;
    const float half[2] = {s.size.x * 0.5f, s.size.y * 0.5f};
    const float oc[2] = {o.x, o.y}, dc[2] = {d.x, d.y};
    float enter = 0, leave = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 2; ++a) {
        if (std::fabs(dc[a]) < 1e-9f) {
            if (oc[a] < -half[a] || oc[a] > half[a]) return std::numeric_limits<float>::infinity();
            continue;
        }
        float t0 = (-half[a] - oc[a]) / dc[a], t1 = (half[a] - oc[a]) / dc[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // A ray starting inside a box does not hit it, as with a physics ray.
    if (enter > leave || enter <= 0) return std::numeric_limits<float>::infinity();
    return enter;
}

}  // namespace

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
    const float to = isOnLeft ? rotationLeftRight.y : rotationLeftRight.x;
    isOnLeft = !isOnLeft;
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

ColorSection SlapMeterController::SectionUnderNeedle() const {
    if (!pointer) return ColorSection::Green;
    const eng::Transform& t = pointer->transform;
    const eng::Vector3 up = (t.TransformPoint({0, 1, 0}) - t.position()).normalized();
    const eng::Vector3 origin = t.position() + up * 3.f;
    const MeterSection* best = nullptr;
    float bestAt = std::numeric_limits<float>::infinity();
    std::vector<MeterSection*> sections;
    gameObject()->GetComponentsInChildren<MeterSection>(sections, true);
    for (const MeterSection* s : sections) {
        if (!(slapMeterBoardLayer & (1 << s->gameObject()->layer))) continue;
        const float at = EnterDistance(*s, origin, up * -1.f);
        if (at < bestAt) bestAt = at, best = s;
    }
    return best ? SectionOfTag(best->gameObject()->tag) : ColorSection::Green;
}

void SlapMeterController::Appear() {
    gameObject()->SetActive(true);
    stoppingRotating = false;
    isOnLeft = true;
    if (pointerHolder) pointerHolder->transform.localEulerAngles = {0, 0, rotationLeftRight.x};
    keepRotating();
}

void SlapMeterController::Disappear() { gameObject()->SetActive(false); }

}  // namespace ironpulse
