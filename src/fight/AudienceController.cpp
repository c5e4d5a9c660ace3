/*
 * Animates a spectator with randomised reactions to fight events. While enabled, it listens both
 * to the dispatcher's audience events and to game state changes; each handler ends in React, which
 * sets a random variant and speed, fires the trigger and then rolls new idle values. The
 * subscriptions made in OnEnable are undone in OnDisable, so the two lists must stay matched.
 */
#include "fight/AudienceController.h"

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace ironpulse {

namespace {
// Must hold every trigger name the handlers pass to React, since OnEnable clears just these.
constexpr const char* kTriggers[] = {"Cheer", "Applause", "Victory", "Defeat"};
}

void AudienceController::Awake() {
    if (!anim) anim = GetComponent<eng::Animator>();
}

void AudienceController::OnEnable() {
    eng::GameObject* g = gameObject();
    const int c = g->childCount();
    if (c > 1) {
        // The last child is left out of the choice and keeps its active state: with 3 children,
        // only 0 and 1 are switched.
        const int shown = eng::Random::Range(0, c - 1);
        for (int i = 0; i < c - 1; ++i) g->GetChild(i)->SetActive(i == shown);
    }
    GameStateManager::OnStateChanged += MakeStateDelegate(this, &AudienceController::OnStateChanged);
    EventDispatcher* d = EventDispatcher::Instance();
    d->RegisterListener(EventID::OnAudiWin, MakeCallback(this, &AudienceController::OnAudiWinHandle));
    d->RegisterListener(EventID::OnAudiLose, MakeCallback(this, &AudienceController::OnAudiLoseHandle));
    d->RegisterListener(EventID::OnAudiAttack, MakeCallback(this, &AudienceController::OnAudiAttackHandle));
    d->RegisterListener(EventID::OnAudiGetHit, MakeCallback(this, &AudienceController::OnAudiGetHitHandle));
    // Without an animator the subscriptions stay, and React returns early.
    if (!anim) return;
    for (const char* t : kTriggers) anim->ResetTrigger(t);
    PickIdle();
}

void AudienceController::OnDisable() {
    GameStateManager::OnStateChanged -= MakeStateDelegate(this, &AudienceController::OnStateChanged);
    // The state delegate is already removed above, so it goes even when no dispatcher exists.
    if (!EventDispatcher::HasInstance()) return;
    EventDispatcher* d = EventDispatcher::Instance();
    d->RemoveListener(EventID::OnAudiWin, MakeCallback(this, &AudienceController::OnAudiWinHandle));
    d->RemoveListener(EventID::OnAudiLose, MakeCallback(this, &AudienceController::OnAudiLoseHandle));
    d->RemoveListener(EventID::OnAudiAttack, MakeCallback(this, &AudienceController::OnAudiAttackHandle));
    d->RemoveListener(EventID::OnAudiGetHit, MakeCallback(this, &AudienceController::OnAudiGetHitHandle));
}

// Needs a non-null anim; both callers check it first.
void AudienceController::PickIdle() {
    anim->SetFloat("IdleType", static_cast<float>(eng::Random::Range(0, idleTypes)));
    anim->SetFloat("IdleSpeed", eng::Random::Range(1.f, 2.f));
}

void AudienceController::React(const char* typeParam, int types, const char* trigger, const char* speedParam) {
    if (!anim) return;
    // Variant and speed are set before the trigger so the reaction starts with them.
    anim->SetFloat(typeParam, static_cast<float>(eng::Random::Range(0, types)));
    anim->ResetTrigger(trigger);
    anim->SetFloat(speedParam, eng::Random::Range(1.f, 2.f));
    anim->SetTrigger(trigger);
    PickIdle();
}

void AudienceController::OnAudiWinHandle() { React("VictoryType", victoryTypes, "Victory", "VictorySpeed"); }
void AudienceController::OnAudiLoseHandle() { React("DefeatType", defeatTypes, "Defeat", "DefeatSpeed"); }
void AudienceController::OnAudiAttackHandle() { React("CheeringType", cheerTypes, "Cheer", "CheeringSpeed"); }
void AudienceController::OnAudiGetHitHandle() { React("ApplauseType", applauseTypes, "Applause", "ApplauseSpeed"); }

void AudienceController::OnStateChanged(GameState current, GameState, const std::any&) {
    // Calls the handlers directly, so no dispatcher event is raised here.
    if (current == GameState::WaitGameOver) OnAudiLoseHandle();
    else if (current == GameState::WaitComplete) OnAudiWinHandle();
}

}  // namespace ironpulse
