#pragma once
// The player's fighter: stats from the character level, dressed as the client is in the
// gym, attacking on a tap while its turn is open, with the blow chosen by the meter.
#include "fight/PlayerFightingController.h"

namespace ironpulse {

class ClientFightingController : public eng::Behaviour<ClientFightingController, PlayerFightingController> {
public:
    static inline eng::Ref<ClientFightingController> Instance;

    // The damage and attack of a stop on `section` with `power`: a blow never heals.
    struct Blow {
        int damage;
        enum class Kind { Weak, Normal, Strong, VeryStrong } kind;
    };
    static Blow BlowFor(ColorSection section, int power);

    // Dressed and its health and power shown as the scene comes up, so its first frame shows
    // them (every Awake of the scene has run by then; Start comes only after that frame); dressed
    // again at Start, when the HUD's portrait has come up with its view and takes the same look.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LoadSkin();
    // One tap of the player: ignored unless the turn is open.
    void Tap();

private:
    // Health and power from the character level, shown on the panel (once).
    void LoadStats();
    bool statsLoaded_ = false;
};

// Dressing of a client's figure by the saved body stage (the fighter and the intro model).
void DressClientFigure(FighterLook& look);

}  // namespace ironpulse
