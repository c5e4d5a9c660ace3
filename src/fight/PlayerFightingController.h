#pragma once
// A fighter of the match, what the player's fighter and the computer opponent share: the
// attacks drawn from the manager's trigger pools, the impact that an attack clip's event
// calls, the hit reaction, the hand-over of the turn, the knock-out and the result
// sequence. Turns alternate strictly: a fighter may attack only once `canAttack` is set,
// and the flag is used up as the attack starts.
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "fight/FightTypes.h"
#include "fight/FighterLook.h"
#include "fight/FighterRagdoll.h"

namespace ironpulse {

class PlayerFightingController : public eng::Behaviour<PlayerFightingController>, public eng::AnimationEventReceiver {
public:
    // Without tables: the stats both fighters fall back to.
    static constexpr int kFallbackHealth = 500;
    static constexpr int kFallbackPower = 100;

    eng::Ref<eng::Animator> anim;
    bool isPlayer = false;
    bool canAttack = false;
    eng::Ref<PlayerFightingController> opponent;
    eng::Ref<eng::GameObject> headPos;
    int maxHealth = kFallbackHealth, healthPoint = kFallbackHealth, powerPoint = kFallbackPower;
    int damage = 0;
    eng::Ref<eng::GameObject> camPos;
    eng::Ref<eng::Text> textHP, textHPLost, textPower;
    eng::Ref<eng::Image> fillHP, fillHPRed;
    int attackTimes = 0;
    eng::Ref<FighterLook> look;  // the body meshes, outfits and skin of the figure
    eng::Ref<FighterRagdoll> ragdoll;
    std::vector<eng::Ref<eng::Rigidbody>> allRig;  // the ragdoll's bodies, kinematic until the knock-out
    eng::Ref<eng::GameObject> posFX_Hit;
    // Once knocked out: the figure is a ragdoll and never acts again.
    bool knockedOut = false;

    void InitMatchInfo();
    void AttackWeak();
    void AttackNormal();
    void AttackStrong();
    // Takes `list`'s random entry out of it; "Punch1".."Punch3" when it is empty.
    static std::string GetRandomAnimTrigger(std::vector<std::string>& list);

    // The impact of the attack under way on `opponent`.
    void HitOpponent(HitName hitName);
    void GetHit(HitName hitName);
    void ShowHitFX();
    void ShowCatchFX();
    void ShowAttackFX();
    void OnLose(float z);
    // The ragdoll's bodies, made kinematic: no physics until the knock-out.
    void CollectRig();

    // Impact and effects as the attack clips call them: "HitOpponent <hit name>",
    // "ShowAttackFX", "ShowCatchFX".
    void OnAnimationEvent(const eng::AnimationEvent& e) override;
    void Update() override;

protected:
    virtual void AttackVeryStrong();
    // Fires a trigger drawn from `pool` (refilled from `names` first when empty).
    void Attack(std::vector<std::string>& pool, const std::vector<std::string>& names);
    void ShowDamage(int amount);
    void UpdateHPBar();

private:
    eng::Routine CoTurnHandOver();
    eng::Routine CoResult(int result);
    void Effect(const eng::GameObject* templ, eng::GameObject* at);
    bool turnedYellow_ = false;
};

}  // namespace ironpulse
