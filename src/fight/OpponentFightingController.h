#pragma once
// The computer opponent: stats and looks from its rung of the ladder, attacking by itself
// whenever its turn comes; its fourth blow always finishes the player.
#include <optional>
#include <vector>

#include "data/records/DataOpponent.h"
#include "fight/PlayerFightingController.h"

namespace ironpulse {

// Dresses an opponent figure for ladder row `r` at ladder position `position` (the fighter
// and the intro model): male opponents with their beard, female ones without. Returns the
// zero-based indexes it used {skin, hair, outfit, beard (-1: none)}.
struct OpponentLookIndexes {
    int skin, hair, outfit, beard;
};

class OpponentFightingController : public eng::Behaviour<OpponentFightingController, PlayerFightingController> {
public:
    static inline eng::Ref<OpponentFightingController> Instance;

    // Dressed and its health and power shown as the scene comes up, so its first frame shows
    // them (the manager's Awake has read the ladder by then; Start comes only after that frame);
    // dressed again at Start, when the HUD's portrait has come up with its view and takes the
    // same look.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void AutoAttack();
    void LoadSkin(int skinID, int hairID, int outfitID, int beardID);
    void LoadSkinFemale(int skinID, int hairID, int outfitID);

private:
    // The looks of the ladder's current row, or drawn at random (once) without one.
    void Dress();
    std::optional<OpponentLookIndexes> lookIds_;
    bool asGirl_ = false;
    // Health and power from the ladder's current row, shown on the panel (once).
    void LoadStats();
    bool statsLoaded_ = false;
};

OpponentLookIndexes OpponentLookOf(const DataOpponent& r, int position, bool female, int outfitCount);
void DressOpponentFigure(FighterLook& look, const OpponentLookIndexes& ids, bool female);

}  // namespace ironpulse
