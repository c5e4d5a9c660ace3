/*
 * Draws the speed and weight cards of the current exercise and carries a press of either buy
 * button through to the redraw. BuyUpgrade leaves the purchase to the game manager, then
 * LoadUISpeedWeight rereads the saved levels and prices, LoadCard draws each card, and
 * LoadUIUpgrate sets arrows and buttons from the money left. CardOf gives both kinds the same code
 * path. The cached levels serve display only and GetLevelEx can overwrite them, so button states
 * are worked out from saved levels. A purchase can also end a tutorial step, and the coroutines at
 * the bottom start the next one after a delay.
 */
#include "ui/UpgradePanel.h"

#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/Exercise.h"
#include "gym/ItemExercise.h"
#include "gym/Util.h"
#include "services/SendEventFirebase.h"
#include "ui/HudHelpers.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"

namespace ironpulse {

// Null when no manager was set and no live one exists, so callers test the result before using it.
GameManager* UpgradePanel::manager() const { return gameManager ? gameManager.get() : GameManager::Instance.get(); }

using eng::Debug;
using Prefs = PlayerPrefsSave;
using namespace hudcalls;

float UpgradePanel::GetFill(int lv) {
    // The second modulo keeps a negative level in range: -1 gives 4, a bar of 0.8. Level 7 gives 2
    // / 5 = 0.4, and level 10 gives 0, drawn as full.
    const int m = ((lv % 5) + 5) % 5;
    return m == 0 ? 1.f : static_cast<float>(m) / 5.f;
}

// The values are matched to Card's fields by position, so both lists must keep the struct's order.
// Level and cost are references into the panel, while widgets that are not set come through as
// null and are tested at each use.
UpgradePanel::Card UpgradePanel::CardOf(UpgradeKind kind) {
    if (kind == UpgradeKind::Speed)
        return {lvSpeed,          tempCostSpeed,         txtLvSpeed.get(),          txtCostSpeed.get(),
                imgFillSpeed.get(), maxUpgrateSpeed.get(), showUpgrateSpeed.get(),   iconRowUpgrateSpeed.get(),
                imgBtnUpgrateSpeed.get(), btnUpgrateSpeed.get(), particleBtnSpeed, iconSpeed.get()};
    return {lvWeight,          tempCostWeight,         txtLvWeight.get(),          txtCostWeight.get(),
            imgFillWeight.get(), maxUpgrateWeight.get(), showUpgrateWeight.get(),   iconRowUpgrateWeight.get(),
            imgBtnUpgrateWeight.get(), btnUpgrateWeight.get(), particleBtnWeight, iconWeight.get()};
}

int UpgradePanel::GetLevelEx(Exercise* exercise) {
    GameManager* gm = manager();
    if (!exercise || !gm) return 0;
    // This overwrites the cached pair even when the exercise is not the one on display. Code that
    // needs the shown exercise's level after this call has to read it again from the manager.
    lvSpeed = gm->GetUpgradeLevel(UpgradeKind::Speed, exercise->typeExercise);
    lvWeight = gm->GetUpgradeLevel(UpgradeKind::Weight, exercise->typeExercise);
    return gm->GetLevelEx(*exercise);
}

// ---- Drawing ---------------------------------------------------------------------------------

void UpgradePanel::LoadUISpeedWeight(Exercise* exercise) {
    GameManager* gm = manager();
    if (!exercise || !gm) return;
    const EnumGame::TypeExercise type = exercise->typeExercise;
    const int savedSpeed = gm->GetUpgradeLevel(UpgradeKind::Speed, type);
    const int savedWeight = gm->GetUpgradeLevel(UpgradeKind::Weight, type);
    // Both prices are fetched before any field changes, so one missing price cannot leave the
    // panel half updated.
    const auto costSpeed = GameManager::UpgradeCost(UpgradeKind::Speed, type, savedSpeed, "LoadUISpeedWeight");
    const auto costWeight = GameManager::UpgradeCost(UpgradeKind::Weight, type, savedWeight, "LoadUISpeedWeight");
    if (!costSpeed || !costWeight) return;  // a data error: the panel keeps what it showed
    // The cache has to be filled before LoadCard, which takes its level from these fields through
    // the card's reference.
    lvSpeed = savedSpeed;
    lvWeight = savedWeight;
    const int speedValue = LoadCard(UpgradeKind::Speed, *exercise, *costSpeed);
    const int weightValue = LoadCard(UpgradeKind::Weight, *exercise, *costWeight);

    gm->LoadChangeInfo();
    gm->LoadChangeLevelSpeed(speedValue);
    gm->LoadChangeLevelWeight(weightValue);
    LoadUIUpgrate();
    if (UIController* ui = UIController::Instance.get()) {
        ui->UpdateCostWater();
        ui->UpdateWeight();
    }
}

// Levels are saved as absolute numbers, 20 to a group, and shown from 1 within the group. Below
// the top, a saved 43 in group 2 gives the value 3, the text "Level 4" and a bar at 4 / 5 = 0.8; a
// saved 44 gives "Level 5" and a full bar.
int UpgradePanel::LoadCard(UpgradeKind kind, Exercise& exercise, double cost) {
    const Card c = CardOf(kind);
    const int group = exercise.idGroup;
    const int top = GameManager::GetTopLvGroup(group);
    const bool isMax = c.level >= top;
    // At the top the speed carries the absolute level on (the training speed of that row);
    // the weight always carries the level within the group (its props count from there).
    const int value = isMax && kind == UpgradeKind::Speed ? top : c.level - 20 * group;
    if (c.showUpgrate) c.showUpgrate->SetActive(!isMax);
    if (c.maxUpgrate) c.maxUpgrate->SetActive(isMax);
    if (c.txtLv) c.txtLv->text = isMax ? std::string("Level ") + "Max" : "Level " + std::to_string(value + 1);
    // Writes through the reference into tempCostSpeed or tempCostWeight. At the top the price is
    // still stored, although the label reads "Max".
    c.cost = cost;
    if (c.txtCost) c.txtCost->text = isMax ? "Max" : Util::Convert(cost);
    // A maxed upgrade shows a full bar (the weight's carried value need not end on a fifth level).
    if (c.imgFill) eng::DOFillAmount(c.imgFill, isMax ? 1.f : GetFill(value + 1), 0.2f);
    if (isMax) {
        // The manager is used without a test here because LoadUISpeedWeight has already returned
        // if there is none.
        const EnumGame::Gender g = manager()->gender();
        if (kind == UpgradeKind::Speed)
            SendEventFirebase::SendEvent_speed_level_max(g, exercise.idEx, exercise._nameExercise, exercise.typeExercise);
        else
            SendEventFirebase::SendEvent_weight_level_max(g, exercise.idEx, exercise._nameExercise, exercise.typeExercise);
    }
    return value;
}

void UpgradePanel::LoadUIUpgrate() {
    GameManager* gm = manager();
    // A missing manager also yields a null exercise, so the one test below covers both cases.
    Exercise* exercise = gm ? gm->exerciseCurrent.get() : nullptr;
    if (!exercise) return;
    const double money = Prefs::GetMoneyCurent(gm->gender());
    const int top = GameManager::GetTopLvGroup(exercise->idGroup);
    // The levels are read afresh: the item list's progress readout (GetLevelEx) rewrites the
    // cached pair with other exercises' levels on every money change.
    for (UpgradeKind kind : {UpgradeKind::Speed, UpgradeKind::Weight}) {
        const int lv = gm->GetUpgradeLevel(kind, exercise->typeExercise);
        const auto price = GameManager::UpgradeCost(kind, exercise->typeExercise, lv, "LoadUIUpgrate");
        const bool notMax = lv < top;
        // A missing price counts as not affordable, which locks the button. Money exactly equal to
        // the price is enough.
        const bool affordable = price && *price <= money;
        if (eng::GameObject* arrow = CardOf(kind).iconRow) arrow->SetActive(affordable && notMax);
        LoadUiBtnUpgrate(!affordable, !notMax, static_cast<int>(kind));
    }
}

void UpgradePanel::LoadUiBtnUpgrate(bool isLock, bool isMaxlv, int type) {
    // The type is cast back to an UpgradeKind, and CardOf treats whatever is not Speed as Weight,
    // so other numbers must be stopped here.
    if (type != 0 && type != 1) return;
    const Card c = CardOf(static_cast<UpgradeKind>(type));
    // The maximum wins over the lock: a maxed upgrade shows the max sprite even when the player
    // could not pay.
    if (c.imgBtn) c.imgBtn->sprite = isMaxlv ? spBtnMax : isLock ? spBtnLock : spBtnUpgrate;
    if (c.btn) c.btn->interactable = !isMaxlv && !isLock;
}

// ---- Buying ----------------------------------------------------------------------------------

void UpgradePanel::BuyUpgrade(UpgradeKind kind) {
    // Must stay a named local at the top of the function, since the batch lasts until the function
    // returns.
    const Prefs::Batch batch;  // the price, the level, the tutorial step and a group completion, saved whole
    GameManager* gm = manager();
    const bool speed = kind == UpgradeKind::Speed;
    Exercise* exercise = gm ? gm->exerciseCurrent.get() : nullptr;
    // Without a current exercise the press is handled as an unpaid one, so the other branch can
    // use the exercise and manager without testing them again.
    const UpgradeOutcome outcome = exercise ? gm->BuyUpgrade(kind) : UpgradeOutcome::NotEnoughMoney;
    if (outcome == UpgradeOutcome::NotEnoughMoney) {
        Debug::Log(speed ? "btnSpeedUpdate not enought money" : "btnWeightUpdate not enought money");
    } else {
        // A press at the top level ends the step too, so a player with nothing left to buy is not
        // held in the tutorial.
        EndTutorialStep(kind);
        const Card c = CardOf(kind);
        PlayParticle(c.particle);
        if (outcome == UpgradeOutcome::AtTop) {
            Debug::Log("Level max");
        } else {
            LoadUISpeedWeight(exercise);
            if (c.icon) c.icon->IdleClickButtonAnimV2();
            if (speed) gm->PlayEffectUpgrate();  // the speed upgrade plays its effect twice
            if (outcome == UpgradeOutcome::Upgraded) {
                gm->PlayEffectUpgrate();
            } else {
                // Reached when the purchase was made but the outcome is neither a plain upgrade
                // nor already at the top: the next group is checked for unlocking and the max
                // effect plays.
                gm->CheckUnlockGroupEx();
                gm->PlayEffectMax();
            }
            if (ItemExercise* item = ExerciseSelection::itemExerciseSelect.get()) item->LoadEx();
            const EnumGame::Gender g = gm->gender();
            // The card's level is a reference, so this reads the panel's field as it stands after
            // the reload, not as it was when the card was built.
            const float level = static_cast<float>(c.level);
            if (speed)
                SendEventFirebase::SendEvent_up_speed(g, exercise->idEx, exercise->_nameExercise, exercise->typeExercise, level);
            else
                SendEventFirebase::SendEvent_up_weight(g, exercise->idEx, exercise->_nameExercise, exercise->typeExercise, level);
        }
    }
    // What the tutorial shows next.
    if (speed && Prefs::isTutUpgradeWeight() == 0) LoadTutUpgradeWeight();
    // The tutorial flag is tested here because CoLoadTutTap does not look at it; on the speed side
    // LoadTutUpgradeWeight makes that test itself.
    if (!speed && Prefs::isShowTutorial() == 1 && Prefs::isTutTapSpeed() == 0) StartCoroutine(CoLoadTutTap(1.f));
}

void UpgradePanel::EndTutorialStep(UpgradeKind kind) {
    const bool speed = kind == UpgradeKind::Speed;
    // A nonzero flag means the step is already done. Later purchases return here and leave the
    // tutorial panel and the dialog queue alone.
    if ((speed ? Prefs::isTutUpgradeSpeed() : Prefs::isTutUpgradeWeight()) != 0) return;
    if (speed) Prefs::isTutUpgradeSpeed(1);
    else Prefs::isTutUpgradeWeight(1);
    // Brings back the real button that CoLoadTutUpgradeWeight hides for the weight step.
    ShowUpgradeButton(kind, true);
    HideTutorialPanel();
    CloseQueueEntry();
}

void UpgradePanel::ShowUpgradeButton(UpgradeKind kind, bool shown) {
    if (eng::Button* b = CardOf(kind).btn) b->gameObject()->SetActive(shown);
}

// ---- Tutorial steps --------------------------------------------------------------------------

void UpgradePanel::LoadTutUpgradeWeight() {
    if (Prefs::isShowTutorial() == 1) StartCoroutine(CoLoadTutUpgradeWeight(2.f));
}

void UpgradePanel::LoadTutTapSpeed() { StartCoroutine(CoLoadTutTap(1.f)); }

eng::Routine UpgradePanel::CoLoadTutUpgradeWeight(float delay) {
    if (TutorialManager* tut = TutorialManager::Instance.get()) SetActive(tut->mask, true);
    co_await eng::WaitForSeconds(delay);
    // The manager is looked up again after the wait, because it may have been destroyed in the
    // meantime.
    if (TutorialManager::Instance) TutorialManager::Instance->LoadTutorial(EnumGame::TypeTutorial::UpgradeWeight);
    ShowUpgradeButton(UpgradeKind::Weight, false);
}

eng::Routine UpgradePanel::CoLoadTutTap(float delay) {
    if (TutorialManager* tut = TutorialManager::Instance.get()) SetActive(tut->mask, true);
    co_await eng::WaitForSeconds(delay);
    if (TutorialManager* tut = TutorialManager::Instance.get()) {
        // The mask raised before the wait is lowered before the tap hint appears.
        SetActive(tut->mask, false);
        tut->ShowTutTap();
    }
}

}  // namespace ironpulse
