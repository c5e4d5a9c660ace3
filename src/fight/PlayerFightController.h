#pragma once
// A fighter of the slap duel, what the player's fighter and the computer's share: the blows and
// their variants, the hit taken (damage label, counting HP number, bars), the hit reaction after
// which the victim strikes back, the knock-out and the win. Most operations are called by the
// clips' events: "startHit", "lastHitSlowMotion <hit>", "hitEnemy <hit>", "doneHitting" on the
// blows; "ShowHitEffect <hit>", "doneStun" on the reactions.
#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "fight/HitInfo.h"

namespace ironpulse {

class PlayerFightController : public eng::Behaviour<PlayerFightController>, public eng::AnimationEventReceiver {
public:
    static constexpr int kHpSteps = 30;
    static constexpr float kHpStepSeconds = 0.02f;

    eng::Ref<eng::Animator> anim;
    float baseHP = 100, healthPoint = 100;
    float attackCD = 1;
    float damage = 10;
    bool isStunned = false, isHitting = false, isOnAttackCD = false, isDead = false;
    bool isStartGameDelay = true;
    eng::Ref<eng::Image> HPBar, RedHPBar;
    eng::Ref<eng::GameObject> stunnedStars;
    eng::Ref<eng::GameObject> headHitLeftPos, headHitRightPos, critHit2Pos;
    eng::Ref<eng::GameObject> normalHitEffect, hardHitEffect, critHitEffect;
    bool canAttack = false;
    float switchCameraTime = 1;
    eng::Vector3 playerCamPos{3.05f, 2.68f, -8.99f}, playerCamAngle{20, -45, 0};
    eng::Vector3 enemyCamPos{3.64f, 2.68f, -4.38f}, enemyCamAngle{20, -123, 0};
    eng::Ref<eng::Text> hpTxt, hpLostTxt;
    eng::Vector3 initialHPPos{};
    int lastStrong = 1, lastCrit = 1;
    float fallSide = 1;  // the side the fighter falls to when knocked out (away from the other)
    eng::Ref<eng::GameObject> fxLayer;  // where hit effects are put (a canvas layer over the figures)

    void Start() override { StartSetup(); }
    void OnAnimationEvent(const eng::AnimationEvent& e) override;

    void normalPunch();
    void strongPunch();
    void critPunch();
    void kick();
    void kickOnly();
    void stomachPunch();
    void FinishHim();
    void finishRoundHouseKick();
    void finishHurricaneKick();
    void finishPunchCombo();
    void finishChargePunch();
    void getHit(HitInfo hitInfo, float damage);
    void ShowHitEffect(HitInfo hitInfo);
    void doneHitting() { isHitting = false; }
    void doneStun();
    void ShowStunnedStar();

    virtual void StartSetup();
    virtual void startHit() {}
    virtual void startCDTimer(float delay);
    virtual void hitEnemy(HitInfo) {}
    virtual void lastHitSlowMotion(HitInfo) {}
    virtual void playerStateInteraction() {}
    virtual void canAttackAgain() {}
    virtual void OnDeath(HitInfo hitInfo);
    virtual void OnWin();

protected:
    // The camera moves and turns to a turn's place over `switchCameraTime`, 0.5 s from now.
    eng::Routine CoCameraTo(eng::Vector3 pos, eng::Vector3 angle);
    static eng::Transform* Camera();

private:
    eng::Routine CoCountHP(float from, float to);
    eng::Routine CoCooldown(float delay);
    eng::Routine CoWin();
    void Effect(const eng::Ref<eng::GameObject>& templ, const eng::Ref<eng::GameObject>& at);
};

}  // namespace ironpulse
