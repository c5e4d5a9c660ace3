#pragma once
// The settings popup: music, sound effects and vibration. Each switch writes its saved
// key at once ("musicState", "soundState", "vibrateState": 0 on, 1 off); the sound
// controller reads the music and sound keys whenever it plays, and the music switch
// also tells it to fade the music to the new setting. Nothing in the game vibrates:
// the vibration key is kept for the player's choice alone.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class SettingsPopupController final : public eng::Behaviour<SettingsPopupController> {
public:
    static constexpr float kVibrateSlide = 0.3f;
    static constexpr float kCloseDelay = 0.3f;

    bool isMusicOn = true, isSoundOn = true, isVibrateOn = true;
    bool canInteractSound = true, canInteractMusic = true, canInteractVibrate = true;
    eng::Vector2 posLeftRight{-45, 45};  // local x of the vibration knob: off, on
    eng::Ref<eng::Image> musicOff, soundOff;  // shown over a switch that is off
    eng::Ref<eng::Image> btnVibrate;          // the knob that slides
    eng::Ref<eng::Image> shapeVibrate;        // the vibration switch's background
    std::string shapeOn, shapeOff;            // its sprites

    void musicInteract(bool turnOn, float time = 0);
    void soundInteract(bool turnOn, float time = 0);
    void vibrateInteract(bool turnOn, float time);
    void btnMusicClick();
    void btnSoundClick();
    void btnVibrateClick();
    void Close();
    void QuitGame();

    void Start() override;

private:
    eng::Routine CoHideAfterClose();
};

}  // namespace ironpulse
