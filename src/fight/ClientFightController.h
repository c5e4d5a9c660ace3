#pragma once
// The player's fighter of the slap duel: a tap stops the meter and strikes (red is the best
// stop), the finishing blow slows the game down, and the end of the duel moves the camera to
// the result.
#include "fight/FightTypes.h"
#include "fight/PlayerFightController.h"

namespace ironpulse {

class OpponentFightController;

class ClientFightController final : public PlayerFightController {
public:
    inline static eng::Ref<ClientFightController> instance;

    eng::Ref<OpponentFightController> target;
    float damageMultiplier = 1;
    bool inTutSlapMeter = false;
    // Where the camera ends the duel: the winner's shot, and the loser's before it cuts to it.
    eng::Vector3 winCamPos{0.47f, 2.58f, -3}, winCamAngle{20, 180, 0};
    eng::Vector3 loseCamPos{1.56f, 2.68f, -9.57f}, loseCamAngle{20, -17, 0};
    eng::Ref<eng::GameObject> resultPanel;  // shown once the result pose has played
    eng::Ref<eng::Text> resultTitle;

    // What a stop of the meter does here: red is the best.
    struct Stop {
        float multiplier;
        enum class Attack { Normal, Strong, Crit } attack;
    };
    static Stop StopFor(ColorSection section);

    void Awake() override { instance = this; }
    void StartSetup() override;
    void Update() override;
    void Tap();
    void startHit() override;
    void startCDTimer(float delay) override { PlayerFightController::startCDTimer(delay); }
    void hitEnemy(HitInfo hitInfo) override;
    void lastHitSlowMotion(HitInfo hitInfo) override;
    void canAttackAgain() override;
    void OnDeath(HitInfo hitInfo) override;
    void OnWin() override;

private:
    eng::Routine CoPlayerTurn();
    eng::Routine CoSlowMotion();
    eng::Routine CoEnd(bool won);
};

}  // namespace ironpulse
