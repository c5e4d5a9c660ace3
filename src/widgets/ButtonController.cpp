#include "widgets/ButtonController.h"

#include "engine/Random.h"
#include "services/SoundController.h"

namespace ironpulse {

namespace {

// The click of every button: effect 1 of the sound player. Without a sound player (a scene
// built without one) the click is simply not heard.
void PlayClickSound() {
    if (SoundController* sound = SoundController::Instance.get()) sound->PlaySound(1);
}

}  // namespace

void ButtonController::OnEnable() {
    if (animEffbtn) effectDelay_ = StartCoroutine(DelayEnableEffect());
}

eng::Routine ButtonController::DelayEnableEffect() {
    // Staggered so that a screen full of buttons does not glint in step.
    co_await eng::WaitForSeconds(eng::Random::Range(0.5f, 2.f));
    if (animEffbtn) animEffbtn->SetEnabled(true);
}

void ButtonController::OnPointerDown(eng::PointerEventData&) {
    const eng::Vector3 pressed = scaleTo / scaleOffset;
    if (scaleWhenClick) ScaleUpdate(pressed);
    if (scaleChildWhenClick && childToScale) childToScale->ScaleUpdate(pressed);
}

void ButtonController::OnPointerUp(eng::PointerEventData&) {
    if (scaleWhenClick) ScaleUpdate(scaleTo);
    if (scaleChildWhenClick && childToScale) childToScale->ScaleUpdate(scaleTo);
    if (!_noSoundClick) PlayClickSound();
}

void ButtonController::OnPointerClick(eng::PointerEventData&) {
    if (callBackClick) callBackClick();
}

}  // namespace ironpulse
