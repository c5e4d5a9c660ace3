#pragma once
// One crowd group of the fight: it shows one of its spectator figures and plays idle,
// cheer, applause, victory and defeat variations in answer to the fight's events and to
// the game-state changes (the opponent's attacks, a knock-out).
#include <any>

#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace ironpulse {

class AudienceController : public eng::Behaviour<AudienceController> {
public:
    static constexpr int idleTypes = 4, cheerTypes = 6, applauseTypes = 8, victoryTypes = 12, defeatTypes = 4;

    eng::Ref<eng::Animator> anim;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnAudiWinHandle();
    void OnAudiLoseHandle();
    void OnAudiAttackHandle();
    void OnAudiGetHitHandle();
    void OnStateChanged(GameState current, GameState last, const std::any& data);

private:
    // Sets `typeParam` to a random whole number below `types`, then plays `trigger` at a
    // random speed and picks the idle to come back to.
    void React(const char* typeParam, int types, const char* trigger, const char* speedParam);
    void PickIdle();
};

}  // namespace ironpulse
