/*
 * Plays the computer's side of the slap duel. canAttackAgain opens its turn with a camera move,
 * Update spends the turn on one random punch, and hitEnemy deals the damage.
 */
#include "fight/OpponentFightController.h"

#include "engine/Random.h"
#include "fight/SlapMeterController.h"

namespace ironpulse {

void OpponentFightController::StartSetup() {
    PlayerFightController::StartSetup();
    // Read after the base set-up, which comes first.
    baseHP = healthPoint;
}

void OpponentFightController::Update() {
    if (!canAttack || isDead || (target && target->isDead) || isStartGameDelay) return;
    // Cleared at once, so later frames do not strike again in the same turn.
    canAttack = false;
    isHitting = true;
    startCDTimer(attackCD);
    if (eng::Random::Range(0, 2) == 0) strongPunch();
    else normalPunch();
}

void OpponentFightController::hitEnemy(HitInfo hitInfo) {
    if (isDead || !target) return;
    target->getHit(hitInfo, eng::Random::Range(damageMin, damageMax + 1));
}

void OpponentFightController::canAttackAgain() {
    if (SlapMeterController* meter = SlapMeterController::Instance.get()) meter->Disappear();
    StartCoroutine(CoOpponentTurn());
}

eng::Routine OpponentFightController::CoOpponentTurn() {
    // The turn opens only after the camera has arrived.
    co_await CoCameraTo(enemyCamPos, enemyCamAngle);
    canAttack = true;
}

void OpponentFightController::OnDeath(HitInfo hitInfo) {
    PlayerFightController::OnDeath(hitInfo);
    if (target) target->OnWin();
}

}  // namespace ironpulse
