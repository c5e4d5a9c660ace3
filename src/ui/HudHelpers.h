#pragma once
// Small helpers the HUD's panels share: showing and hiding by reference, playing a
// particle burst, the button click sound, and the tutorial calls a control makes when
// it ends its guided step.
#include <string>
#include <type_traits>

#include "data/EnumGame.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Particles.h"

namespace ironpulse::hudcalls {

template <class T>
void SetActive(const eng::Ref<T>& r, bool on) {
    if (!r) return;
    if constexpr (std::is_same_v<T, eng::GameObject>)
        r->SetActive(on);
    else
        r->gameObject()->SetActive(on);
}

template <class T>
bool IsActive(const eng::Ref<T>& r) {
    if (!r) return false;
    if constexpr (std::is_same_v<T, eng::GameObject>)
        return r->activeInHierarchy();
    else
        return r->gameObject()->activeInHierarchy();
}

inline void PlayParticle(const eng::Ref<eng::ParticleSystem>& p) {
    if (!p) return;
    p->gameObject()->SetActive(true);
    p->Play();
}

void PlayButtonSound();

// The tutorial panel is up (a guided step is showing).
bool TutorialPanelShowing();
void HideTutorialPanel();
void CloseQueueEntry();
// A dialog that a HUD button opens (outside the dialog queue) is on screen, or the calendar.
bool HudDialogOnScreen();
// A guided step with this flag may be queued now: never shown, the tutorial on, the HUD
// fully shown, no other step up and no dialog over the HUD (the step's dimming and hand would
// cover the dialog and take its taps; the step's condition is met again once it has closed).
bool GuidedStepWanted(int flag);
// Queues a guided step in the HUD's name; the queue treats every step kind as one shared entry.
void QueueTutorial(EnumGame::TypeTutorial type);
// A floating notice at the game manager's text anchor.
void ShowNotice(const std::string& text);

}  // namespace ironpulse::hudcalls
