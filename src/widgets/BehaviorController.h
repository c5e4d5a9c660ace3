#pragma once
// Base of the interface's moving parts: one running move/scale tween and one rotation tween per
// object, each replaced by the next, all on the object's easing.
#include <functional>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/TweenEngine.h"

namespace ironpulse {

// A tween or routine handle that belongs to one component. A copy made by Instantiate starts
// without one, so the copy can never cancel what the original started.
template <class H>
class OwnHandle : public H {
public:
    OwnHandle() = default;
    OwnHandle(const H& h) : H(h) {}
    OwnHandle(const OwnHandle&) : H() {}
    OwnHandle& operator=(const H& h) {
        H::operator=(h);
        return *this;
    }
    OwnHandle& operator=(const OwnHandle& o) {
        H::operator=(o);
        return *this;
    }
};

class BehaviorController : public eng::Behaviour<BehaviorController> {
public:
    using Callback = std::function<void()>;
    // What DetectCollision asks: the collider hit by a 2D ray (origin, direction, length), or null.
    using RayCast2D = std::function<eng::Component*(eng::Vector2 origin, eng::Vector2 direction, float distance)>;

    eng::Ref<eng::Animator> animator;  // optional
    bool invulnerable = false;
    float moveDuration = 0.1f;
    OwnHandle<eng::Tween> id;          // the running move or scale tween
    OwnHandle<eng::Tween> idrotation;  // the running rotation tween
    eng::Ease easeType = eng::Ease::Linear;

    // Installed by the 2D physics layer; without one nothing is ever hit.
    inline static RayCast2D raycast2D;

    virtual void OnCollision(eng::Component* collider2D) { (void)collider2D; }

    // Local move, callback on completion; leaves the running tween alone.
    void MoveToPos(eng::Vector3 position, float duration, Callback callback = {});
    // World move.
    void MoveUpdate(eng::Vector3 position, float duration);
    // Local move on the real clock: runs through pauses and slow motion.
    void MoveUpdateToPos(eng::Vector3 position, float duration, Callback callback);
    void MoveUpdateToPos(eng::Vector3 position, float duration, eng::Ease ease, Callback callback);
    // Linear local move; the flag only picks this form.
    void MoveUpdateToPos(eng::Vector3 position, float duration, bool linear, Callback callback);
    void RotationUpdate(eng::Vector3 angles);
    void RotationUpdate(eng::Vector3 angles, float time);
    // Local rotation, callback on completion; leaves the running rotation alone.
    void RotationToAngle(eng::Vector3 angles, float time, Callback callback = {});
    // A number from `from` to `to` over moveDuration, handed to the callback at every step.
    void UpdateValue(float from, float to, std::function<void(float)> callback);
    void StopMove();
    void ScaleUpdate(eng::Vector3 scale);
    void ScaleUpdate(eng::Vector3 scale, float duration);
    // Whatever collider lies under the object's position gets OnCollision.
    void DetectCollision();


protected:
    void CancelMove() { id.Kill(); }
    void CancelRotation() { idrotation.Kill(); }
    // The callback runs only while this component is alive.
    eng::TweenCallback Guarded(Callback callback);
};

}  // namespace ironpulse
