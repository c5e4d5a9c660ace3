#pragma once
// Hosts the slap duel: a count-down before the first slap, and the way back to the gym after
// the result. The duel pays nothing and saves nothing.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "fight/ClientFightController.h"
#include "fight/OpponentFightController.h"

namespace ironpulse {

class SlapDuel final : public eng::Behaviour<SlapDuel> {
public:
    static constexpr float kCountStep = 0.8f;

    eng::Ref<ClientFightController> player;
    eng::Ref<OpponentFightController> opponent;
    eng::Ref<eng::Text> banner;
    eng::Ref<eng::GameObject> loading;

    void Start() override { StartCoroutine(CoCountDown()); }
    // Leaves the duel for the gym (the result panel's button).
    void BackToGym();

private:
    eng::Routine CoCountDown();
};

}  // namespace ironpulse
