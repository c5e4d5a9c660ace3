/*
 * Starts tweens on the object's transform and keeps the latest handle so that a later call can
 * stop it. Moves, scaling and number runs share id, while rotations use idrotation. MoveUpdate,
 * MoveUpdateToPos, ScaleUpdate and RotationUpdate kill the stored tween first. MoveToPos,
 * RotationToAngle and UpdateValue only overwrite the handle, so an earlier tween still running can
 * no longer be cancelled through it.
 */
#include "widgets/BehaviorController.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

// The lambda holds a Ref, which tests false once the component is destroyed, so a tween that
// outlives it completes without calling back. An empty callback gives an empty result.
eng::TweenCallback BehaviorController::Guarded(Callback callback) {
    if (!callback) return {};
    return [self = eng::Ref<BehaviorController>(this), cb = std::move(callback)] {
        if (self) cb();
    };
}

void BehaviorController::MoveToPos(eng::Vector3 position, float duration, Callback callback) {
    id = eng::DOLocalMove(&transform(), position, duration).SetEase(easeType).OnComplete(Guarded(std::move(callback)));
}

void BehaviorController::MoveUpdate(eng::Vector3 position, float duration) {
    CancelMove();
    id = eng::DOMove(&transform(), position, duration).SetEase(easeType);
}

void BehaviorController::MoveUpdateToPos(eng::Vector3 position, float duration, Callback callback) {
    CancelMove();
    id = eng::DOLocalMove(&transform(), position, duration)
             .SetEase(easeType)
             .SetUpdate(true)
             .OnComplete(Guarded(std::move(callback)));
}

void BehaviorController::MoveUpdateToPos(eng::Vector3 position, float duration, eng::Ease ease, Callback callback) {
    CancelMove();
    id = eng::DOLocalMove(&transform(), position, duration).SetEase(ease).OnComplete(Guarded(std::move(callback)));
}

void BehaviorController::MoveUpdateToPos(eng::Vector3 position, float duration, bool, Callback callback) {
    CancelMove();
    id = eng::DOLocalMove(&transform(), position, duration)
             .SetEase(eng::Ease::Linear)
             .OnComplete(Guarded(std::move(callback)));
}

void BehaviorController::RotationUpdate(eng::Vector3 angles) { RotationUpdate(angles, moveDuration); }

void BehaviorController::RotationUpdate(eng::Vector3 angles, float time) {
    CancelRotation();
    idrotation = eng::DOLocalRotate(&transform(), angles, time).SetEase(easeType);
}

void BehaviorController::RotationToAngle(eng::Vector3 angles, float time, Callback callback) {
    idrotation = eng::DOLocalRotate(&transform(), angles, time)
                     .SetEase(easeType)
                     .OnComplete(Guarded(std::move(callback)));
}

void BehaviorController::UpdateValue(float from, float to, std::function<void(float)> callback) {
    if (!callback) return;
    // The handle goes into id, so a later MoveUpdate, ScaleUpdate or StopMove also ends the number
    // run.
    id = eng::World::Get()
             .tweens()
             .Float(from, to, moveDuration, [cb = std::move(callback)](float v) { cb(v); })
             .SetEase(easeType)
             .SetTarget(&transform())
             .SetLink(life());  // the callback belongs to this component: stop with it
}

void BehaviorController::StopMove() { CancelMove(); }

void BehaviorController::ScaleUpdate(eng::Vector3 scale) { ScaleUpdate(scale, moveDuration); }

void BehaviorController::ScaleUpdate(eng::Vector3 scale, float duration) {
    // A move in progress stops here, because scaling uses the same handle.
    CancelMove();
    id = eng::DOScale(&transform(), scale, duration).SetEase(easeType);
}

void BehaviorController::DetectCollision() {
    // Calling an empty std::function throws, so this test is needed when no physics layer has
    // installed the ray cast.
    if (!raycast2D) return;
    const eng::Vector3 p = transform().position();
    if (eng::Component* hit = raycast2D(p.xy(), eng::Vector2::zero(), eng::World::Get().screenHeight))
        OnCollision(hit);
}

}  // namespace ironpulse
