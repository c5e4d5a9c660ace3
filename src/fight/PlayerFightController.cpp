/*
 * Plays one fighter's side of a duel that is driven by its animation clips. The attack methods set
 * animator triggers, and the clips' events come back through OnAnimationEvent, which splits their
 * text into a verb and a blow and calls the matching method. getHit lowers the health, updates
 * label, number and bars, then triggers either a hit reaction or OnDeath. doneStun closes a
 * reaction and calls canAttackAgain, a hook that is empty here, as are startHit, hitEnemy and
 * lastHitSlowMotion. StartSetup has to run before the first getHit, because the damage label
 * starts from the position it records.
 */
#include "fight/PlayerFightController.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "fight/FighterRagdoll.h"

namespace ironpulse {

namespace {
constexpr float kEffectLife = 1.5f;
constexpr float kLabelRise = 180, kLabelSeconds = 2.5f, kRedBarSeconds = 1.2f;

// "hitEnemy critPunch1" -> the blow after the first word.
std::optional<HitInfo> HitOf(std::string_view eventName) {
    // In "hitEnemy critPunch1" the space is at index 8, so the parser gets "critPunch1" from index
    // 9 on.
    const auto space = eventName.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    return ParseHitInfo(eventName.substr(space + 1));
}
}  // namespace

void PlayerFightController::OnAnimationEvent(const eng::AnimationEvent& e) {
    const std::string_view name = e.name;
    const std::string_view verb = name.substr(0, name.find(' '));
    // The verbs that carry no blow are handled first: HitOf finds nothing in a name without a
    // space, and the method would return before reaching them.
    if (verb == "startHit") return startHit();
    if (verb == "doneHitting") return doneHitting();
    if (verb == "doneStun") return doneStun();
    if (verb == "ShowStunnedStar") return ShowStunnedStar();
    const std::optional<HitInfo> hit = HitOf(name);
    if (!hit) return;
    if (verb == "hitEnemy") hitEnemy(*hit);
    else if (verb == "lastHitSlowMotion") lastHitSlowMotion(*hit);
    else if (verb == "ShowHitEffect") ShowHitEffect(*hit);
}

void PlayerFightController::StartSetup() {
    if (hpTxt) {
        // getHit puts the damage label back here before each rise.
        initialHPPos = hpTxt->transform().localPosition;
        hpTxt->text = std::to_string(static_cast<int>(std::lround(healthPoint)));
    }
    if (hpLostTxt) hpLostTxt->gameObject()->SetActive(false);
}

void PlayerFightController::normalPunch() {
    if (anim) anim->SetTrigger(eng::Random::Range(0, 2) == 0 ? "NormalPunchLeft" : "NormalPunchRight");
}

void PlayerFightController::strongPunch() {
    int variant = eng::Random::Range(1, 3);
    // Whichever variant is drawn, the result is the one not used last: from the initial lastStrong
    // of 1 the punches run 2, 1, 2, 1.
    if (variant == lastStrong) variant = 3 - variant;  // strong punches take turns
    lastStrong = variant;
    if (anim) anim->SetTrigger("StrongPunch" + std::to_string(variant));
}

void PlayerFightController::critPunch() {
    int variant = eng::Random::Range(1, 3);
    // At most three redraws, so a repeat becomes rare but stays possible: it takes four draws in a
    // row that match lastCrit.
    for (int again = 0; again < 3 && variant == lastCrit; ++again) variant = eng::Random::Range(1, 3);
    lastCrit = variant;
    if (anim) anim->SetTrigger("CritPunch" + std::to_string(variant));
}

void PlayerFightController::kick() { if (anim) anim->SetTrigger("Kick"); }
void PlayerFightController::kickOnly() {
    startCDTimer(attackCD);
    kick();
}
void PlayerFightController::stomachPunch() { if (anim) anim->SetTrigger("PunchStomach"); }
void PlayerFightController::FinishHim() {
    // Raises the flag without starting a timer, unlike kickOnly, whose cooldown lowers it again
    // after attackCD.
    isOnAttackCD = true;
    finishRoundHouseKick();
}
void PlayerFightController::finishRoundHouseKick() { if (anim) anim->SetTrigger("FinishKick"); }
void PlayerFightController::finishHurricaneKick() { if (anim) anim->SetTrigger("FinishHurricaneKick"); }
void PlayerFightController::finishPunchCombo() { if (anim) anim->SetTrigger("FinishPunchCombo"); }
void PlayerFightController::finishChargePunch() { if (anim) anim->SetTrigger("FinishChargePunch"); }

void PlayerFightController::startCDTimer(float delay) {
    isOnAttackCD = true;
    StartCoroutine(CoCooldown(delay));
}

eng::Routine PlayerFightController::CoCooldown(float delay) {
    co_await eng::WaitForSeconds(delay);
    isOnAttackCD = false;
}

void PlayerFightController::getHit(HitInfo hitInfo, float dealt) {
    isStunned = true;
    const float old = healthPoint;
    // The label shows no more than the health that was left: a blow of 45 against 30 reads "-30".
    const float shown = dealt >= old ? old : dealt;
    if (hpLostTxt) {
        hpLostTxt->text = std::string(1, '-').append(std::to_string(static_cast<int>(std::lround(std::max(0.f, shown)))));
        eng::GameObject* label = hpLostTxt->gameObject();
        label->SetActive(true);
        // A rise still running from the previous blow would keep moving the label after it is put
        // back.
        eng::DOKill(&label->transform);
        label->transform.localPosition = initialHPPos;
        eng::DOLocalMove(&label->transform, initialHPPos + eng::Vector3{0, kLabelRise, 0}, kLabelSeconds)
            .SetEase(eng::Ease::OutQuad);
    }
    // Rounded before the knock-out test, so a remainder of 0.4 becomes 0 and counts as knocked
    // out.
    healthPoint = std::round(old - dealt);
    // A fighter already marked down by the finishing blow goes down with it, even when the
    // stop's multiplier left the blow a little short: the duel must end.
    const bool knockedOut = healthPoint <= 0 || isDead;
    if (knockedOut) healthPoint = 0;
    StartCoroutine(CoCountHP(old, healthPoint));
    const float fill = baseHP > 0 ? std::clamp(healthPoint / baseHP, 0.f, 1.f) : 0.f;
    // The main bar jumps to the new value while the red one slides after it, which leaves the lost
    // part visible for a moment.
    if (HPBar) HPBar->fillAmount = fill;
    if (RedHPBar) eng::DOFillAmount(RedHPBar.get(), fill, kRedBarSeconds);
    // Returns before the reactions below, so a knocked-out fighter gets only the triggers OnDeath
    // sets.
    if (knockedOut) {
        OnDeath(hitInfo);
        return;
    }
    if (!anim) return;
    switch (hitInfo) {
        case HitInfo::leftNormalPunch: anim->SetTrigger("NormalHitLeft"); break;
        case HitInfo::rightNormalPunch: anim->SetTrigger("NormalHitRight"); break;
        case HitInfo::strongPunch1:
        case HitInfo::strongPunch2: anim->SetTrigger("StrongHit"); break;
        case HitInfo::critPunch1: anim->SetTrigger("CritHit1"); break;
        case HitInfo::critPunch2: anim->SetTrigger("CritHit2"); break;
    }
}

eng::Routine PlayerFightController::CoCountHP(float from, float to) {
    // The step is a whole number: 100 to 55 gives 45 / 30 = 1.5, rounded to 2, while a loss of 10
    // gives 0 and the number changes only at the end.
    const float step = std::round((from - to) / kHpSteps);
    float value = from;
    for (int i = 1; i < kHpSteps; ++i) {
        // Stops at the target: in steps of 2 from 100, the 23rd would give 54 and is held at 55.
        value = std::max(to, value - step);
        if (hpTxt) hpTxt->text = std::to_string(static_cast<int>(std::lround(value)));
        co_await eng::WaitForSeconds(kHpStepSeconds);
    }
    // Makes up for what rounding left over: from 100 to 60 the step is 1, the loop ends at 71, and
    // this line writes 60.
    if (hpTxt) hpTxt->text = std::to_string(static_cast<int>(std::lround(to)));
}

void PlayerFightController::Effect(const eng::Ref<eng::GameObject>& templ, const eng::Ref<eng::GameObject>& at) {
    if (!templ || !at) return;
    eng::GameObject* fx = eng::Instantiate(templ.get(), fxLayer ? fxLayer.get() : nullptr);
    // The spot on the figure is turned into screen coordinates for the effect; without a main
    // camera it stays where it was created.
    if (const eng::Camera* cam = eng::Camera::main()) {
        const eng::Vector3 s = cam->WorldToScreenPoint(at->transform.position());
        fx->transform.SetPosition({s.x, s.y, 0});
    }
    // Switched on only after it has been placed, so it does not appear elsewhere first.
    fx->SetActive(true);
    eng::Destroy(fx, kEffectLife);
}

void PlayerFightController::ShowHitEffect(HitInfo hitInfo) {
    switch (hitInfo) {
        case HitInfo::leftNormalPunch: Effect(normalHitEffect, headHitLeftPos); break;
        case HitInfo::rightNormalPunch: Effect(normalHitEffect, headHitRightPos); break;
        case HitInfo::critPunch1: Effect(critHitEffect, headHitLeftPos); break;
        case HitInfo::critPunch2: Effect(critHitEffect, critHit2Pos); break;
        case HitInfo::strongPunch1:
        case HitInfo::strongPunch2: Effect(hardHitEffect, headHitRightPos); break;
    }
}

void PlayerFightController::doneStun() {
    // Cleared before the hook runs, so an override of canAttackAgain already sees the fighter free
    // to act.
    isStunned = false;
    if (stunnedStars) stunnedStars->SetActive(false);
    canAttackAgain();
}

void PlayerFightController::ShowStunnedStar() {
    if (stunnedStars) stunnedStars->SetActive(true);
}

void PlayerFightController::OnDeath(HitInfo hitInfo) {
    // getHit reads this flag too: any later blow counts as a knock-out whatever health is left.
    isDead = true;
    // The knock-out blow's spark, then the fall: the bodies take over from the clip.
    ShowHitEffect(hitInfo);
    if (auto* ragdoll = GetComponent<FighterRagdoll>()) ragdoll->KnockOut(fallSide);
    if (!anim) return;
    switch (hitInfo) {
        case HitInfo::leftNormalPunch: anim->SetTrigger("KnockNormalLeft"); break;
        case HitInfo::rightNormalPunch: anim->SetTrigger("KnockNormalRight"); break;
        case HitInfo::critPunch1: anim->SetTrigger("KnockCrit1"); break;
        case HitInfo::critPunch2: anim->SetTrigger("KnockCrit2"); break;
        case HitInfo::strongPunch1:
        case HitInfo::strongPunch2: anim->SetTrigger("KnockStrongRight"); break;
    }
}

void PlayerFightController::OnWin() { StartCoroutine(CoWin()); }

eng::Routine PlayerFightController::CoWin() {
    co_await eng::WaitForSeconds(2.f);
    if (anim) anim->SetTrigger("Win");
}

eng::Transform* PlayerFightController::Camera() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? &cam->transform() : nullptr;
}

eng::Routine PlayerFightController::CoCameraTo(eng::Vector3 pos, eng::Vector3 angle) {
    co_await eng::WaitForSeconds(0.5f);
    // Looked up after the wait, so the moves go to the camera that is the main one by then.
    if (eng::Transform* cam = Camera()) {
        eng::DOMove(cam, pos, switchCameraTime);
        eng::DORotate(cam, angle, switchCameraTime);
    }
    // Lasts as long as the moves, so a routine awaiting this one resumes when the camera has
    // arrived, 1.5 s after the start with the default switchCameraTime of 1.
    co_await eng::WaitForSeconds(switchCameraTime);
}

}  // namespace ironpulse
