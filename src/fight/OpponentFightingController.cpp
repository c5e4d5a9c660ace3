/*
 * Gives the opponent of the fight its stats, its look and its attacks. Stats and look come from
 * the manager's current ladder row, with built-in stats and a random look when there is none. Both
 * are settled once and kept, so OnEnable and Start may run in either order and the object may be
 * enabled again. In the fight, Update turns each granted turn into one AutoAttack.
 */
#include "fight/OpponentFightingController.h"

#include <algorithm>

#include "core/GameStateManager.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "fight/FightingManager.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

OpponentLookIndexes OpponentLookOf(const DataOpponent& r, int position, bool female, int outfitCount) {
    // Outfits repeat along the ladder: with 5 of them, position 7 wears number 2. A negative
    // position counts as 0, and a count of 0 avoids the division.
    const int outfit = outfitCount > 0 ? std::max(0, position) % outfitCount : 0;
    // Ladder IDs become list indexes, and hair is shifted by one for women but by two for men:
    // hairID 3 gives 2 or 1.
    if (female) return {r.skinID - 1, r.hairID - 1, outfit, -1};
    return {r.skinID - 1, r.hairID - 2, outfit, r.beardID < 1 ? -1 : r.beardID - 1};
}

void DressOpponentFigure(FighterLook& look, const OpponentLookIndexes& ids, bool female) {
    const int stage = Prefs::CurrentLevelMuscle();
    const int count = static_cast<int>(look.listSkinnedMesh.size());
    // The women's meshes are taken in reverse order of the muscle stage: of 5 meshes, stage 1
    // shows number 3, where the men's figure shows number 1.
    const int mesh = female ? count - 1 - stage : stage;
    look.ShowBody(mesh, ids.skin);
    look.ShowHair(ids.hair);
    look.ShowOutfit(std::clamp(mesh, 0, 4), ids.outfit);
    look.ShowBeard(female ? -1 : ids.beard);
}

void OpponentFightingController::OnEnable() {
    Dress();
    // Loading again would refill healthPoint, so enabling the object again mid-match leaves the
    // stats alone.
    if (!statsLoaded_) LoadStats();
}

void OpponentFightingController::Start() {
    Instance = this;
    isPlayer = false;
    attackTimes = 0;
    if (!statsLoaded_) LoadStats();
    Dress();
    CollectRig();
}

void OpponentFightingController::LoadStats() {
    statsLoaded_ = true;
    const FightingManager* m = FightingManager::Instance.get();
    const DataOpponent* r = m ? m->CurrentOpponent() : nullptr;
    if (RemoteFirebase::Instance && r) {
        // At least 1 health, so a bad row cannot start the fighter at zero or below; power may be
        // 0.
        maxHealth = healthPoint = std::max(1, r->oppHealth);
        powerPoint = std::max(0, r->oppPower);
    } else {
        // Logged only when RemoteFirebase is present but offers no row; without it the built-in
        // stats are used quietly.
        if (RemoteFirebase::Instance) eng::Debug::LogError("OpponentFightingController: no ladder row, fighting with the built-in stats");
        maxHealth = healthPoint = kFallbackHealth;
        powerPoint = kFallbackPower;
    }
    InitMatchInfo();
}

void OpponentFightingController::Dress() {
    if (!look) return;
    // Chosen once and remembered, otherwise every Dress call would draw a new random look.
    if (!lookIds_) {
        const FightingManager* m = FightingManager::Instance.get();
        const DataOpponent* r = m ? m->CurrentOpponent() : nullptr;
        const int outfits = static_cast<int>(look->listOutfitObject.size());
        asGirl_ = Prefs::CharCurent() == 1;
        if (RemoteFirebase::Instance && r) {
            lookIds_ = OpponentLookOf(*r, m->CurrentOpponentIndex(), asGirl_, outfits);
        } else {
            // Without a ladder row the look is drawn at random, dressed as a girl's.
            asGirl_ = true;
            lookIds_ = OpponentLookIndexes{eng::Random::Range(0, static_cast<int>(look->listSkinTexture.size())),
                                           eng::Random::Range(0, static_cast<int>(look->listHairObject.size())),
                                           eng::Random::Range(0, std::max(1, outfits)), -1};
        }
    }
    // For men the beard index goes back to the ladder's count, as LoadSkin subtracts one again: -1
    // becomes 0 and then -1, still no beard.
    const OpponentLookIndexes& ids = *lookIds_;
    if (asGirl_) LoadSkinFemale(ids.skin, ids.hair, ids.outfit);
    else LoadSkin(ids.skin, ids.hair, ids.outfit, ids.beard + 1);  // the ladder's beardID
}

void OpponentFightingController::Update() {
    PlayerFightingController::Update();
    if (!canAttack) return;
    // One attack for each grant: the flag has to be given again before the next.
    canAttack = false;
    AutoAttack();
}

void OpponentFightingController::AutoAttack() {
    GameStateManager::WaitComplete();
    // The count starts at 0, so 3 is the fourth attack, whose damage equals all the health the
    // other fighter has left. The others use powerPoint. Set before the attack is started below.
    damage = attackTimes == 3 && opponent ? opponent->healthPoint : powerPoint;
    switch (eng::Random::Range(1, 5)) {
        case 1: AttackVeryStrong(); break;
        case 2: AttackStrong(); break;
        case 3: AttackWeak(); break;
        default: AttackNormal(); break;
    }
    ++attackTimes;
}

// The HUD portrait is dressed with the figure (its look mirrors every change).
void OpponentFightingController::LoadSkin(int skinID, int hairID, int outfitID, int beardID) {
    if (look) DressOpponentFigure(*look, {skinID, hairID, outfitID, beardID < 1 ? -1 : beardID - 1}, false);
}

void OpponentFightingController::LoadSkinFemale(int skinID, int hairID, int outfitID) {
    if (look) DressOpponentFigure(*look, {skinID, hairID, outfitID, -1}, true);
}

}  // namespace ironpulse
