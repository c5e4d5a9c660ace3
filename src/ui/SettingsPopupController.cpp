/*
 * Backs three switches, for music, sound and vibration, whose choices are stored inverted, 0 for
 * on and 1 for off. Start reads them and applies them through the interact methods; a click goes
 * through the same method, which updates the picture and the store, and then flips the bool. Each
 * switch has a guard flag that turns clicks away while a change is under way.
 */
#include "ui/SettingsPopupController.h"

#include <any>

#include "core/EventDispatcherExtension.h"
#include "core/EventID.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Animator.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

namespace {
// Written straight into the store: settings are shared by both clients.
constexpr const char* kMusicState = "musicState";
constexpr const char* kSoundState = "soundState";
constexpr const char* kVibrateState = "vibrateState";

// Switches the image's whole object; callers pass the negated state, so musicOff and soundOff
// appear only while their setting is off.
void Show(const eng::Ref<eng::Image>& image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}
}  // namespace


void SettingsPopupController::Start() {
    isMusicOn = PlayerPrefsSave::SwitchState(kMusicState) == 0;
    isSoundOn = PlayerPrefsSave::SwitchState(kSoundState) == 0;
    isVibrateOn = PlayerPrefsSave::SwitchState(kVibrateState) == 0;
    musicInteract(isMusicOn);
    soundInteract(isSoundOn);
    vibrateInteract(isVibrateOn, 0);
}

void SettingsPopupController::musicInteract(bool turnOn, float) {
    Show(musicOff, !turnOn);
    canInteractMusic = true;
    eng::PlayerPrefs::SetInt(kMusicState, turnOn ? 0 : 1);
}

void SettingsPopupController::soundInteract(bool turnOn, float) {
    Show(soundOff, !turnOn);
    canInteractSound = true;
    eng::PlayerPrefs::SetInt(kSoundState, turnOn ? 0 : 1);
}

void SettingsPopupController::vibrateInteract(bool turnOn, float time) {
    if (shapeVibrate) shapeVibrate->sprite = turnOn ? shapeOn : shapeOff;
    eng::PlayerPrefs::SetInt(kVibrateState, turnOn ? 0 : 1);
    const float x = turnOn ? posLeftRight.y : posLeftRight.x;
    if (!btnVibrate || time <= 0) {
        if (btnVibrate) {
            eng::Transform& t = btnVibrate->transform();
            // A slide still running would go on moving the knob after it was placed, so it is
            // stopped first.
            eng::DOKill(&t);
            t.localPosition = {x, t.localPosition.y, t.localPosition.z};
        }
        canInteractVibrate = true;
        return;
    }
    eng::Ref<SettingsPopupController> self(this);
    eng::DOLocalMoveX(&btnVibrate->transform(), x, time).OnComplete([self] {
        if (self) self->canInteractVibrate = true;
    });
}

void SettingsPopupController::btnMusicClick() {
    if (!canInteractMusic) return;
    canInteractMusic = false;
    // The method gets the new value before the flip: from on, it receives false and stores 1, then
    // isMusicOn turns false and the event carries false.
    musicInteract(!isMusicOn);
    isMusicOn = !isMusicOn;
    EventDispatcherExtension::PostEvent(this, EventID::OnChangeMusic, std::any(isMusicOn));
}

void SettingsPopupController::btnSoundClick() {
    if (!canInteractSound) return;
    canInteractSound = false;
    soundInteract(!isSoundOn);
    isSoundOn = !isSoundOn;
}

void SettingsPopupController::btnVibrateClick() {
    if (!canInteractVibrate) return;
    // Cleared before the call, since vibrateInteract sets it again at once when there is no button
    // to slide; the other order would leave the switch locked.
    canInteractVibrate = false;
    vibrateInteract(!isVibrateOn, kVibrateSlide);
    isVibrateOn = !isVibrateOn;
}

void SettingsPopupController::Close() {
    if (auto* anim = GetComponent<eng::Animator>()) anim->Play("close");
    StartCoroutine(CoHideAfterClose());
}

eng::Routine SettingsPopupController::CoHideAfterClose() {
    // The object stays active during this wait, so the close animation can be seen.
    co_await eng::WaitForSeconds(kCloseDelay);
    gameObject()->SetActive(false);
}

void SettingsPopupController::QuitGame() {
    if (eng::World* w = eng::World::TryGet()) w->Quit();
}

}  // namespace ironpulse
