/*
 * Decides when the shop and fight buttons carry their marks, from saved progress and the tables
 * passed in. The shop mark follows a saved index into the accessory table: CheckShopNoti tests the
 * entry at that index and OnStoreOpened moves it on once the mark was seen. The fight mark is
 * switched on here when the character level nears that of the next opponent.
 */
#include "ui/HudBadges.h"

#include <algorithm>
#include <string>

#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "ui/HudHelpers.h"
#include "ui/UIController.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;
using namespace hudcalls;

namespace {
// The HUD's answer comes first; without a HUD the saved character decides.
EnumGame::Gender ActiveGender() {
    const UIController* ui = UIController::Instance.get();
    return ui ? ui->ActiveGender() : Prefs::CharCurent() == 1 ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny;
}
}  // namespace

void HudBadges::CheckShopNoti(const std::vector<DataItemAcc>& dataItemAccs, const std::vector<int>& listExerciseID) {
    SetActive(iconShopNew, false);
    if (animButtonShop) {
        animButtonShop->SetEnabled(false);
        // An animator stopped in mid-wobble would leave the button tilted, so it is set upright.
        animButtonShop->transform().localEulerAngles = {0, 0, 0};
    }
    const EnumGame::Gender g = ActiveGender();
    const int id = Prefs::CurrentShopNotiID(g);
    // An index past the last row means that no accessory is left to announce.
    if (id < 0 || static_cast<std::size_t>(id) >= dataItemAccs.size()) return;
    const int levelSale = dataItemAccs[static_cast<std::size_t>(id)].levelSale;
    if (levelSale == 0 || listExerciseID.empty()) return;
    // Sale level 3 asks for the exercise at position 2. A level beyond the list falls back to the
    // last exercise.
    const int k = std::clamp(levelSale - 1, 0, static_cast<int>(listExerciseID.size()) - 1);
    if (Prefs::CheckUnlockEx(g, listExerciseID[static_cast<std::size_t>(k)])) {
        SetActive(iconShopNew, true);
        if (animButtonShop) animButtonShop->SetEnabled(true);
    }
}

void HudBadges::OnStoreOpened(const std::vector<DataItemAcc>& dataItemAccs) {
    // Nothing advances unless the mark was visible, so opening the store early does not skip an
    // accessory.
    if (!IsActive(iconShopNew)) return;
    SetActive(iconShopNew, false);
    if (animButtonShop) animButtonShop->SetEnabled(false);
    const EnumGame::Gender g = ActiveGender();
    const int id = Prefs::CurrentShopNotiID(g);
    if (id < static_cast<int>(dataItemAccs.size())) {
        const Prefs::Batch batch;
        Prefs::CurrentShopNotiID(g, id + 1);
        // From index 1 the first write gives 2 and this one 3.
        if (id + 1 == 2) Prefs::CurrentShopNotiID(g, id + 2);  // index 2 is never announced
    }
}

void HudBadges::CheckFightNoti(int charLevel, const std::vector<DataOpponent>& dataOpponents) {
    if (charLevel == currentCharLevel) return;
    // Stored before the row is looked up, so a missing row is logged once per level change and not
    // at every call.
    currentCharLevel = charLevel;
    const int id = Prefs::CurrentOpponentID(Prefs::CharCurent());
    if (id < 0 || static_cast<std::size_t>(id) >= dataOpponents.size()) {
        eng::Debug::LogError("UIController.UpdateWeight: the fight ladder dataOpponents has no row " + std::to_string(id));
        return;
    }
    // The mark comes one level early: with levelUnlock 10, level 8 gives 9 and stops, level 9
    // gives 10 and passes.
    if (charLevel + 1 < dataOpponents[static_cast<std::size_t>(id)].levelUnlock || Prefs::IsWinAllOpponent() == 1) return;
    if (animButtonFight) animButtonFight->SetEnabled(true);
    SetActive(iconFightNew, true);
    // The guided step points at the fight button: no step while the button is not shown.
    const bool fightShown = animButtonFight && animButtonFight->gameObject()->activeSelf();
    if (fightShown && GuidedStepWanted(Prefs::isTutFighting())) QueueTutorial(EnumGame::TypeTutorial::Fighting);
}

}  // namespace ironpulse
