#pragma once
// The interface's multi-purpose animator for labels, icons and bars: pops when a value changes, a
// repeated double pop that draws the eye, shakes, bobbing arrows, a reward banner that slides in
// and out on a timer, fill bars that empty or fill over a set time and change colour when low, and
// the upgrade icon that floats up and fades after a purchase.
//
// Every loop runs only while its object is shown; showing it again restarts the loop its flags
// choose.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "widgets/BehaviorController.h"

namespace ironpulse {

class UIAnimations : public eng::Behaviour<UIAnimations, BehaviorController> {
public:
    // Halves of a pop: grow, then shrink back to the resting scale.
    float scaleUpBigDur = 0.1f;
    float scaleDownToDesiredScaleDur = 0.1f;
    float scaleOffset = 0.8f;  // divisor of the enlarged scale in the breathing loop
    bool goingDown = false;    // direction of the alternating loops
    eng::Vector3 scaleToPos{1, 1, 1};  // the resting scale

    // Which loop starts when the object is shown (the first one set wins, in this order:
    // moving up and down, shaking, popping, fill reducing, fill adding, scaling up and down).
    bool isMovingUpAndDownAtStart = false;
    bool isShakingAtStart = false;
    bool isPopping = false;
    bool isScalingUpAndDown = false;
    bool isFillReducing = false;
    bool isFillAdding = false;

    float shakeStrength = 40;
    int shakeVibrato = 8;

    bool isFillChangeColor = true;
    float fillTime = 8;  // a full fill or empty; also how long the banner stays shown

    bool isAutoMoveX = false;  // run the slide-in banner
    bool isAutoMoveY = false;
    float posTo = 0;            // the banner's local X when shown
    float cooldownShowUp = 10;  // seconds between banner appearances
    eng::Ref<eng::Image> fillProgress;  // the banner's countdown bar

    eng::Ref<eng::Image> currentImg;  // the bar of the fill loops
    OwnHandle<eng::RoutineHandle> popping;
    float firstPos = 0;  // the banner's local X when hidden

    eng::Color originalColor = eng::Color::white();
    eng::Color midColor{1, 0.76f, 0.2f, 1};
    eng::Color lowColor{1, 0.3f, 0.2f, 1};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Local move, replacing the running move.
    void moveTo(eng::Vector3 position, float duration);

    // Pop: grow to scaleToPos / divisor, then (if shown) shrink back. No divisor: 0.75.
    void scalingToShow();
    void scalingToShow(float scaleDivisor);
    void scalingToShow(bool startAtZero, float scaleDivisor);
    void scalingToHide();
    void scalingToShowWithoutBounce();

    // Two pops 0.35 s apart every 2.35 s, after a first pause of 2 s.
    void RepeatedlyPopping();
    void StopPopping();

    void scalingUpAndDown();  // breathing
    void MoveUpAndDown(float offset);
    void MoveArrowDialougeUpAndDown();

    void MoveShowUpOnceInAwhile();  // the slide-in banner
    void AdsHide();

    // Float up and fade: the object itself, or a copy of it (the source stays).
    void IdleClickButtonAnim();
    eng::GameObject* IdleClickButtonAnimV2();

    void Shake();

    void SlowlyReduceFillProgress();
    void SlowlyAddFillProgress();
    void FillColorInteract(eng::Image* image);
    void SetFillAmountAndFillColor(float offset, float threshold);


private:
    eng::Routine DelayScaleToDesired();
    eng::Routine CoRepeatedlyPopping();
    eng::Routine CoShake();
    eng::Routine CoSlowlyReduceFillProgress();
    eng::Routine CoSlowlyAddFillProgress();
    eng::Routine CoMoveShowUpOnceInAwhile();
    void ScaleUpThenDown(bool up);
    void StartLoop(OwnHandle<eng::RoutineHandle>& slot, eng::Routine routine);
    void StopLoop(OwnHandle<eng::RoutineHandle>& slot);

    OwnHandle<eng::RoutineHandle> shakeLoop_, fillLoop_, bannerLoop_;
    eng::Vector3 bobOrigin_{};
    bool bobbing_ = false;
};

}  // namespace ironpulse
