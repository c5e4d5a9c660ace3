/*
 * Turns a tap into one strike and plays out the end of the duel. Tap closes canAttack, reads the
 * meter and starts a punch, leaving in damageMultiplier the factor that hitEnemy applies when the
 * blow lands. canAttackAgain brings the camera back before taps count again. OnDeath and OnWin
 * both finish in CoEnd, which shows the result panel about 6.5 seconds later (1.8 + 3.2 + 1.5).
 */
#include "fight/ClientFightController.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "fight/OpponentFightController.h"
#include "fight/SlapMeterController.h"

namespace ironpulse {

ClientFightController::Stop ClientFightController::StopFor(ColorSection section) {
    switch (section) {
        case ColorSection::Red: return {1.1f, Stop::Attack::Crit};
        case ColorSection::Orange: return {1.05f, Stop::Attack::Strong};
        case ColorSection::Yellow: return {1.0f, Stop::Attack::Strong};
        case ColorSection::LightGreen: return {0.95f, Stop::Attack::Normal};
        case ColorSection::Green: break;
    }
    // Green ends here, as would a value outside the enum, so every path returns a stop.
    return {0.9f, Stop::Attack::Normal};
}

void ClientFightController::StartSetup() {
    PlayerFightController::StartSetup();
    canAttack = true;
}

void ClientFightController::Update() {
    if (eng::World::Get().input.pointerDown) Tap();
}

void ClientFightController::Tap() {
    // canAttack drops at once, so a second tap in the same turn is ignored; only StartSetup and
    // CoPlayerTurn raise it here.
    if (isDead || (target && target->isDead) || isStartGameDelay || !canAttack) return;
    canAttack = false;
    if (inTutSlapMeter) {
        inTutSlapMeter = false;
        eng::Time::SetTimeScale(1);
    }
    SlapMeterController* meter = SlapMeterController::Instance.get();
    // With no meter in the scene the tap still strikes, as the weakest stop: 0.9 and a normal
    // punch.
    const Stop stop = StopFor(meter ? meter->getPlayerTapColorSection() : ColorSection::Green);
    damageMultiplier = stop.multiplier;
    isHitting = true;
    switch (stop.attack) {
        case Stop::Attack::Crit: critPunch(); break;
        case Stop::Attack::Strong: strongPunch(); break;
        case Stop::Attack::Normal: normalPunch(); break;
    }
}

void ClientFightController::startHit() {
    isHitting = true;
    if (target && target->healthPoint <= damage) FinishHim();
}

void ClientFightController::hitEnemy(HitInfo hitInfo) {
    if (target) target->getHit(hitInfo, damage * damageMultiplier);
}

void ClientFightController::lastHitSlowMotion(HitInfo) {
    if (!target || target->healthPoint > damage) return;
    // From here Tap refuses further strikes, since it checks the target's isDead.
    target->isDead = true;
    StartCoroutine(CoSlowMotion());
}

eng::Routine ClientFightController::CoSlowMotion() {
    co_await eng::WaitForSeconds(0.1f);
    eng::Time::SetTimeScale(0.1f);
    // Waits run on game time, so 0.06 s at a tenth of the speed lasts about 0.6 s for the player.
    co_await eng::WaitForSeconds(0.06f);
    eng::Time::SetTimeScale(1);
}

void ClientFightController::canAttackAgain() { StartCoroutine(CoPlayerTurn()); }

eng::Routine ClientFightController::CoPlayerTurn() {
    // The camera's return is awaited and canAttack is raised last, so a tap during the move does
    // nothing.
    co_await CoCameraTo(playerCamPos, playerCamAngle);
    if (SlapMeterController* meter = SlapMeterController::Instance.get()) {
        meter->Appear();  // shown and sweeping from the left again
    }
    canAttack = true;
}

void ClientFightController::OnDeath(HitInfo hitInfo) {
    PlayerFightController::OnDeath(hitInfo);
    if (target) target->OnWin();
    StartCoroutine(CoEnd(false));
}

void ClientFightController::OnWin() {
    PlayerFightController::OnWin();
    StartCoroutine(CoEnd(true));
}

eng::Routine ClientFightController::CoEnd(bool won) {
    if (SlapMeterController* meter = SlapMeterController::Instance.get()) meter->Disappear();
    co_await eng::WaitForSeconds(1.8f);
    if (eng::Transform* cam = Camera()) {
        // The move (1.5 s) and the turn (1 s) both fit in the 3.2 s wait that follows.
        eng::DOMove(cam, won ? winCamPos : loseCamPos, 1.5f).SetEase(eng::Ease::OutQuad);
        eng::DORotate(cam, won ? winCamAngle : loseCamAngle, 1.f).SetEase(eng::Ease::OutQuad);
    }
    co_await eng::WaitForSeconds(5.f - 1.8f);
    if (anim) anim->SetTrigger((won ? "WinResult" : "LoseResult") + std::to_string(eng::Random::Range(1, 3)));
    if (!won)
        if (eng::Transform* cam = Camera()) {
            // The loser's view cuts to the winner's shot; a tween still running on the camera
            // would overwrite the pose set here.
            eng::DOKill(cam);
            cam->SetPosition(winCamPos);
            cam->SetEulerAngles(winCamAngle);
        }
    co_await eng::WaitForSeconds(1.5f);
    if (resultTitle) resultTitle->text = won ? "YOU WIN!" : "YOU LOSE";
    if (resultPanel) resultPanel->SetActive(true);
}

}  // namespace ironpulse
