#pragma once
// The computer opponent: stats and looks from its rung of the ladder, attacking by itself
// whenever its turn comes; its fourth blow always finishes the player.
#include <vector>

#include "data/records/DataOpponent.h"
#include "fight/PlayerFightingController.h"

namespace ironpulse {

class OpponentFightingController : public eng::Behaviour<OpponentFightingController, PlayerFightingController> {
public:
    static inline eng::Ref<OpponentFightingController> Instance;

    void Start() override;
    void Update() override;
    void AutoAttack();
    void LoadSkin(int skinID, int hairID, int outfitID, int beardID);
    void LoadSkinFemale(int skinID, int hairID, int outfitID);
};

// Dresses an opponent figure for ladder row `r` at ladder position `position` (the fighter
// and the intro model): male opponents with their beard, female ones without. Returns the
// zero-based indexes it used {skin, hair, outfit, beard (-1: none)}.
struct OpponentLookIndexes {
    int skin, hair, outfit, beard;
};
OpponentLookIndexes OpponentLookOf(const DataOpponent& r, int position, bool female, int outfitCount);
void DressOpponentFigure(FighterLook& look, const OpponentLookIndexes& ids, bool female);

}  // namespace ironpulse
