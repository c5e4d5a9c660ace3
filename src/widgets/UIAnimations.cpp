/*
 * Animates one object's transform and image through tweens and coroutine loops. OnEnable starts at
 * most one loop from the flags, Start can add the banner, and OnDisable stops the stored loops and
 * restores the resting scale. Coroutine loops live in slots that StartLoop empties before
 * refilling, while bobbing and breathing have no coroutine: each leg starts the next when its
 * tween completes. Moves and legs call CancelMove before their own tween, so a newer movement
 * replaces the one under way. The fill loops act on currentImg, which Awake looks up, and recolour
 * it after every change.
 */
#include "widgets/UIAnimations.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

namespace {

double Now() { return eng::World::Get().time.time; }

// The waits of the fill loops keep a schedule instead of waiting a period after each step: a
// wait ends on the first frame past its time, so plain waits would stretch every step to a
// whole number of frames (0.04 s turns into 0.05 s at 60 fps) and the bar would take a quarter
// longer than fillTime. Steps shorter than a frame are caught up in the frame they fall due.
template <class StepFn>
eng::Routine RunOnSchedule(float period, StepFn step) {
    // Starting at the current time makes the first step due at once.
    double due = Now();
    while (true) {
        // After a slow frame several steps run together. With a period of 0.02, due at 1.00 and
        // the clock at 1.09, five steps run, due becomes 1.10 and the wait is 0.01 s.
        while (Now() >= due) {
            step();
            due += period;
            if (period <= 0) break;  // no schedule to keep: one step a frame
        }
        co_await eng::WaitForSeconds(static_cast<float>(std::max(0.0, due - Now())));
    }
}

}  // namespace

void UIAnimations::Awake() {
    if (!isFillReducing && !isFillAdding) return;
    currentImg = GetComponent<eng::Image>();
    if (!currentImg) {
        eng::Debug::LogError("UIAnimations: '" + gameObject()->name + "' fills a bar but has no image");
        return;
    }
    // Must be read before FillColorInteract, which may overwrite the image's colour and uses this
    // value for bars above half.
    originalColor = currentImg->color;
    FillColorInteract(currentImg.get());
}

void UIAnimations::OnEnable() {
    if (isMovingUpAndDownAtStart)
        MoveUpAndDown(16);
    else if (isShakingAtStart)
        Shake();
    else if (isPopping)
        RepeatedlyPopping();
    else if (isFillReducing)
        SlowlyReduceFillProgress();
    else if (isFillAdding)
        SlowlyAddFillProgress();
    else if (isScalingUpAndDown)
        scalingUpAndDown();
}

void UIAnimations::Start() {
    if (isAutoMoveX) MoveShowUpOnceInAwhile();
}

// The tween is cancelled before the scale is reset, so a pop or breathing leg cut off half way
// cannot leave the object at the wrong size.
void UIAnimations::OnDisable() {
    CancelMove();
    transform().localScale = scaleToPos;
    StopLoop(popping);
    StopLoop(shakeLoop_);
    StopLoop(fillLoop_);
    StopLoop(bannerLoop_);
    // A bob cut off half way would start the next time from wherever it stopped, and the arrow
    // would wander a little further from its place with every show.
    if (bobbing_) {
        // Clearing both flags makes the next show record its origin afresh and start with an
        // upward leg.
        transform().localPosition = bobOrigin_;
        goingDown = false;
        bobbing_ = false;
    }
}

// The old loop is stopped before the visibility check, so a call on a hidden object still ends
// with an empty slot.
void UIAnimations::StartLoop(OwnHandle<eng::RoutineHandle>& slot, eng::Routine routine) {
    StopLoop(slot);
    if (!isActiveAndEnabled()) return;  // loops run only while shown
    slot = StartCoroutine(std::move(routine));
}

void UIAnimations::StopLoop(OwnHandle<eng::RoutineHandle>& slot) {
    if (slot) StopCoroutine(slot);
    slot = eng::RoutineHandle{};
}

// --- moves and pops ---------------------------------------------------------------------------

void UIAnimations::moveTo(eng::Vector3 position, float duration) {
    CancelMove();
    id = eng::DOLocalMove(&transform(), position, duration).SetEase(easeType);
}

void UIAnimations::scalingToShow() { scalingToShow(0.75f); }

void UIAnimations::scalingToShow(bool startAtZero, float scaleDivisor) {
    if (startAtZero) transform().localScale = eng::Vector3::zero();
    scalingToShow(scaleDivisor);
}

void UIAnimations::scalingToShow(float scaleDivisor) {
    ScaleUpdate(scaleToPos / scaleDivisor, scaleUpBigDur);
    if (isActiveAndEnabled()) StartCoroutine(DelayScaleToDesired());
}

eng::Routine UIAnimations::DelayScaleToDesired() {
    // Waits exactly as long as the growth takes. This routine is in no slot, so StopPopping during
    // the growth still lets the object return to its resting scale.
    co_await eng::WaitForSeconds(scaleUpBigDur);
    ScaleUpdate(scaleToPos, scaleDownToDesiredScaleDur);
}

void UIAnimations::scalingToHide() { ScaleUpdate(eng::Vector3::zero(), scaleDownToDesiredScaleDur); }

void UIAnimations::scalingToShowWithoutBounce() { ScaleUpdate(scaleToPos, scaleUpBigDur); }

void UIAnimations::RepeatedlyPopping() { StartLoop(popping, CoRepeatedlyPopping()); }

void UIAnimations::StopPopping() { StopLoop(popping); }

eng::Routine UIAnimations::CoRepeatedlyPopping() {
    co_await eng::WaitForSeconds(2.f);
    while (true) {
        scalingToShow(0.9f);
        // Longer than a whole pop at the default durations (0.1 + 0.1 s), so the first pop settles
        // before the second begins.
        co_await eng::WaitForSeconds(0.35f);
        scalingToShow(0.9f);
        co_await eng::WaitForSeconds(2.f);
    }
}

void UIAnimations::scalingUpAndDown() { ScaleUpThenDown(true); }

// One leg of the breathing loop; its completion starts the opposite leg, and the check below ends
// the chain once the object is hidden. By default the scale alternates between 1 / 0.8 = 1.25 and
// 1. Only the x of the resting scale is used, for all axes.
void UIAnimations::ScaleUpThenDown(bool up) {
    if (!isActiveAndEnabled()) return;
    const float s = up ? scaleToPos.x / scaleOffset : scaleToPos.x;
    CancelMove();
    // Linked to this component, so the chain never calls into it once it is gone.
    id = eng::DOScale(&transform(), s, up ? scaleUpBigDur : scaleDownToDesiredScaleDur)
             .SetEase(easeType)
             .SetLink(life())
             .OnComplete([this, up] { ScaleUpThenDown(!up); });
}

// --- bobbing ----------------------------------------------------------------------------------

void UIAnimations::MoveUpAndDown(float offset) {
    if (!isActiveAndEnabled()) return;
    // Only the first leg records the origin; later legs start from a displaced position.
    if (!bobbing_) {
        bobOrigin_ = transform().localPosition;
        bobbing_ = true;
    }
    // The offset shapes the first leg only, since the completion hands over to the 40-unit legs.
    // From y = 100 with offset 16 the arrow goes to 116, then 76, then 116 again.
    const float y = transform().localPosition.y + (goingDown ? -offset : offset);
    CancelMove();
    id = eng::DOLocalMoveY(&transform(), y, 0.49f).SetEase(easeType).SetLink(life()).OnComplete([this] {
        goingDown = !goingDown;
        MoveArrowDialougeUpAndDown();
    });
}

void UIAnimations::MoveArrowDialougeUpAndDown() {
    if (!isActiveAndEnabled()) return;
    if (!bobbing_) {
        bobOrigin_ = transform().localPosition;
        bobbing_ = true;
    }
    const float y = transform().localPosition.y + (goingDown ? -40.f : 40.f);
    CancelMove();
    id = eng::DOLocalMoveY(&transform(), y, 0.5f).SetEase(easeType).SetLink(life()).OnComplete([this] {
        // Flipped before the call, because the next leg reads it to choose its direction.
        goingDown = !goingDown;
        MoveArrowDialougeUpAndDown();
    });
}

// --- slide-in banner --------------------------------------------------------------------------

void UIAnimations::MoveShowUpOnceInAwhile() { StartLoop(bannerLoop_, CoMoveShowUpOnceInAwhile()); }

eng::Routine UIAnimations::CoMoveShowUpOnceInAwhile() {
    // Read before the first slide, so the object must stand at its hidden place when the loop
    // starts. AdsHide returns to the same X.
    firstPos = transform().localPosition.x;
    co_await eng::WaitForSeconds(cooldownShowUp);
    while (true) {
        if (fillProgress) fillProgress->fillAmount = 1;
        CancelMove();
        id = eng::DOLocalMoveX(&transform(), posTo, 0.8f).SetEase(easeType);
        // Counted from the start of the slide-in: with 8 s and a 0.8 s slide the banner rests in
        // place for 7.2 s.
        co_await eng::WaitForSeconds(fillTime);
        CancelMove();
        id = eng::DOLocalMoveX(&transform(), firstPos, 0.8f).SetEase(easeType);
        co_await eng::WaitForSeconds(cooldownShowUp);
    }
}

// Slides the banner out early without stopping its loop, so later appearances keep their schedule.
void UIAnimations::AdsHide() {
    CancelMove();
    id = eng::DOLocalMoveX(&transform(), firstPos, 0.8f).SetEase(easeType);
}

// --- floating icons ---------------------------------------------------------------------------

void UIAnimations::IdleClickButtonAnim() {
    eng::Transform& t = transform();
    t.localScale = {1.35f, 1.35f, 1};
    CancelMove();
    id = eng::DOLocalMoveY(&t, t.localPosition.y + 200, 0.5f).SetEase(easeType);
    if (auto* img = GetComponent<eng::Image>())
        eng::DOColor(img, eng::Color(1, 1, 1, 0), 0.8f).SetEase(easeType);
    // Later than the 0.5 s rise and the 0.8 s fade, so both finish before the object goes.
    eng::Destroy(gameObject(), 1.2f);
}

// The copy is made under the same parent and destroyed after 1.5 s, past its longest tween (the
// 1.3 s fade). Callers must not keep the returned pointer beyond that; it is null if no copy could
// be made.
eng::GameObject* UIAnimations::IdleClickButtonAnimV2() {
    eng::GameObject* clone = eng::Instantiate(gameObject(), gameObject()->parent());
    if (!clone) return nullptr;
    eng::Transform* t = &clone->transform;
    eng::World::Get()
        .tweens()
        .CreateSequence()
        .Append(eng::DOScale(t, eng::Vector3{1.1f, 1.1f, 1}, 0.1f).SetEase(easeType))
        .Append(eng::DOScale(t, eng::Vector3{0.8f, 0.8f, 1}, 1.f).SetEase(easeType))
        .SetTarget(t)
        .SetLink(clone->life());
    eng::DOLocalMoveY(t, t->localPosition.y + 300, 1.f).SetEase(easeType);
    if (auto* img = clone->GetComponent<eng::Image>())
        eng::DOColor(img, eng::Color(1, 1, 1, 0), 1.3f).SetEase(easeType);
    eng::Destroy(clone, 1.5f);
    return clone;
}

// --- shake ------------------------------------------------------------------------------------

void UIAnimations::Shake() { StartLoop(shakeLoop_, CoShake()); }

eng::Routine UIAnimations::CoShake() {
    while (isActiveAndEnabled()) {
        // The wait includes the previous shake of 0.5 s, which leaves about 0.75 s of stillness
        // between shakes.
        co_await eng::WaitForSeconds(1.25f);
        CancelRotation();
        idrotation = eng::DOShakeRotation(&transform(), 0.5f, shakeStrength, shakeVibrato, 66.f, true);
    }
}

// --- fill bars --------------------------------------------------------------------------------

void UIAnimations::SlowlyReduceFillProgress() { StartLoop(fillLoop_, CoSlowlyReduceFillProgress()); }

eng::Routine UIAnimations::CoSlowlyReduceFillProgress() {
    // 200 steps: a full bar empties in fillTime.
    return RunOnSchedule(fillTime / 200.f, [this] {
        // An empty bar ends the step but not the loop, so a bar refilled from outside starts
        // emptying again. The clamp below makes the fill land on exactly 0, which this comparison
        // relies on.
        if (!currentImg || currentImg->fillAmount == 0) return;
        currentImg->fillAmount = std::max(0.f, currentImg->fillAmount - 0.005f);
        FillColorInteract(currentImg.get());
    });
}

void UIAnimations::SlowlyAddFillProgress() {
    if (isActiveAndEnabled()) eng::Debug::Log("B");
    StartLoop(fillLoop_, CoSlowlyAddFillProgress());
}

eng::Routine UIAnimations::CoSlowlyAddFillProgress() {
    // 400 steps: an empty bar fills in fillTime.
    return RunOnSchedule(fillTime / 400.f, [this] {
        // Mirrors the reducing loop: a full bar idles until something lowers it, and the clamp to
        // 1 makes the equality test hold.
        if (!currentImg || currentImg->fillAmount == 1) return;
        currentImg->fillAmount = std::min(1.f, currentImg->fillAmount + 0.0025f);
        FillColorInteract(currentImg.get());
    });
}

void UIAnimations::FillColorInteract(eng::Image* image) {
    if (!isFillChangeColor || !image) return;
    const float f = image->fillAmount;
    // The limits belong to the lower band: exactly 0.5 gives midColor and exactly 0.3 gives
    // lowColor.
    image->color = f > 0.5f ? originalColor : f > 0.3f ? midColor : lowColor;
}

// Adds offset, which may be negative, only if the fill has reached threshold. At a fill of 0.9 an
// offset of 0.25 ends at 1; with threshold 0.2 a fill of 0.1 stays untouched.
void UIAnimations::SetFillAmountAndFillColor(float offset, float threshold) {
    if (!currentImg || threshold > currentImg->fillAmount) return;
    currentImg->fillAmount = std::clamp(currentImg->fillAmount + offset, 0.f, 1.f);
    FillColorInteract(currentImg.get());
}

}  // namespace ironpulse
