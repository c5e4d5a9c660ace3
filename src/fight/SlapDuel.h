#pragma once
// Hosts the slap duel: dresses both fighters, counts down before the first slap, and leads back
// to the gym after the result. The duel pays nothing and saves nothing.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "fight/ClientFightController.h"
#include "fight/FighterLook.h"
#include "fight/OpponentFightController.h"

namespace ironpulse {

class SlapDuel final : public eng::Behaviour<SlapDuel> {
public:
    static constexpr float kCountStep = 0.8f;

    eng::Ref<ClientFightController> player;
    eng::Ref<OpponentFightController> opponent;
    eng::Ref<eng::Text> banner;
    eng::Ref<eng::GameObject> title;  // the mode's name, shown until the first slap
    eng::Ref<eng::GameObject> loading;
    eng::Ref<FighterLook> playerLook, rivalLook;
    bool girl = false;  // the client's gender, which the rival shares

    // The fighters are dressed as the scene comes up, so its first frame shows them dressed
    // (every Awake of the scene, the outfit catalogue's too, has run by then; Start comes
    // only after that frame), and again at Start, when the HUD's portraits have come up with
    // their views and take the same looks.
    void OnEnable() override;
    void Start() override;
    // The client as in the gym, the rival in a look of the ladder's. Outfit pieces exist only
    // once every object of the scene is awake.
    void DressFighters();
    // Leaves the duel for the gym (the result panel's button).
    void BackToGym();

private:
    eng::Routine CoCountDown();
};

}  // namespace ironpulse
