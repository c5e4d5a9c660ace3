#pragma once
// The computer's fighter of the slap duel: it strikes back as soon as its turn comes.
#include "fight/ClientFightController.h"

namespace ironpulse {

class OpponentFightController final : public PlayerFightController {
public:
    inline static eng::Ref<OpponentFightController> instance;

    float damageMin = 8, damageMax = 14;
    eng::Ref<ClientFightController> target;

    void Awake() override { instance = this; }
    void StartSetup() override;
    void Update() override;
    void hitEnemy(HitInfo hitInfo) override;
    void canAttackAgain() override;
    void OnDeath(HitInfo hitInfo) override;

private:
    eng::Routine CoOpponentTurn();
};

}  // namespace ironpulse
