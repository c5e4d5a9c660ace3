/*
 * Drives three meters from one-second coroutines that read and write the active client's saved
 * values in PlayerPrefsSave and then redraw from them. The saved value is the source: a stamina or
 * water redraw recomputes the fill, the colour and the out-of flag, and may queue a guided step or
 * open a popup. UpdateFillStamina, UpdateFillWater and UpdateDayGame start the loops and stop the
 * earlier run first, so no two runs of one loop overlap. Purchases write the saved value before
 * redrawing, because the redraw reads it back.
 */
#include "ui/ResourceBars.h"

#include <algorithm>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/GameManager.h"
#include "manage/ShopActions.h"
#include "gym/Util.h"
#include "services/SendEventFirebase.h"
#include "ui/HudHelpers.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"

namespace ironpulse {

GameManager* ResourceBars::manager() const { return gameManager ? gameManager.get() : GameManager::Instance.get(); }

using eng::Debug;
using Prefs = PlayerPrefsSave;
using Gender = EnumGame::Gender;
using TypeTutorial = EnumGame::TypeTutorial;
using namespace hudcalls;

namespace {

// Lets a redraw work before there is a manager: a saved CharCurent of 1 gives Female, and any
// other value falls back to MaleScrawny.
Gender GenderOf(const GameManager* gm) {
    if (gm) return gm->gender();
    return Prefs::CharCurent() == 1 ? Gender::Female : Gender::MaleScrawny;
}

// A guided step that points at this control ends when the control is used.
template <class Get, class Set>
void EndGuidedStep(Get flag, Set setFlag) {
    // Only a flag of 1 counts as a running step; writing 2 makes later uses of the same control
    // return here. Callers pass lambdas because the getter and the setter share one overloaded
    // name.
    if (flag() != 1) return;
    HideTutorialPanel();
    CloseQueueEntry();
    setFlag(2);
}

// The last figure reported is the mean of the three levels cut to a whole number: levels 5, 6 and
// 6 add up to 17 and give 5.
void ReportLevels(void (*report)(Gender, int, int, int, int), const GameManager* gm) {
    if (!gm) return;
    report(gm->gender(), gm->lvArm, gm->lvLeg, gm->lvBody, (gm->lvArm + gm->lvLeg + gm->lvBody) / 3);
}

}  // namespace

void ResourceBars::Update() {
    if (timeDelayWater < 3) timeDelayWater += eng::Time::deltaTime();
}

void ResourceBars::ApplyBarColour(eng::Image* bar, float f) const {
    if (!bar) return;
    if (f > 0.5f) bar->color = colorFull;
    else if (f > 0.2f && f < 0.5f) bar->color = colorUp30;
    else if (f <= 0.2f) bar->color = colorDown30;
}

// ---- Stamina ---------------------------------------------------------------------------------

void ResourceBars::UpdateFillStamina() {
    StopCoroutine(autoStamina);
    autoStamina = StartCoroutine(CoAutoStamina());
}

eng::Routine ResourceBars::CoAutoStamina() {
    while (true) {
        co_await eng::WaitForSeconds(1.f);
        GameManager* gm = manager();
        if (!gm) continue;
        const Gender g = gm->gender();
        // timeIncreaseFullStamina works as the number of seconds from empty to full: with a full
        // value of 100 and 50 seconds, each pass adds 2, and the minimum stops the sum at 100.
        // Zero or less gives no refill.
        const float step = gm->timeIncreaseFullStamina > 0 ? gm->timeFullStamina / gm->timeIncreaseFullStamina : 0;
        Prefs::_SetStamina(g, std::min(gm->timeFullStamina, Prefs::_GetStamina(g) + step));
        UpdateUIStamina();
    }
}

void ResourceBars::SetAdsStaminaIcon(bool shown) {
    SetActive(iconStamina, !shown);
    SetActive(iconAdsStamina, shown);
    if (iconAdsStamina)
        if (auto* a = iconAdsStamina->GetComponent<eng::Animator>()) a->SetEnabled(shown);
}

void ResourceBars::UpdateUIStamina() {
    GameManager* gm = manager();
    const float full = gm && gm->timeFullStamina > 0 ? gm->timeFullStamina : 100.f;
    const float f = Prefs::_GetStamina(GenderOf(gm)) / full;
    fillStamina = f;
    // Entering the cooling-down phase draws the bar empty whatever is left: with 100 as full, a
    // stored 5 gives 0.05 and is shown as 0, which also triggers the automatic popup below the
    // first time. The stored stamina is untouched, so the next redraw shows its real share again.
    if (f <= 0.05f && !_isShowAdsStamina) {
        fillStamina = 0;
        tempCountAdsStamina = 0;
        _isShowAdsStamina = true;
        SetAdsStaminaIcon(true);
    } else {
        tempCountAdsStamina += 1;
        // The phase is measured in redraws, about one a second from the loop, and other callers of
        // UpdateUIStamina add to the count. Without a manager there is no limit to compare with,
        // so the phase goes on.
        if (_isShowAdsStamina && gm && tempCountAdsStamina >= gm->timeDelayAdsStamina) {
            _isShowAdsStamina = false;
            tempCountAdsStamina = 0;
            SetAdsStaminaIcon(false);
        }
    }
    if (imgFillStamina) eng::DOFillAmount(imgFillStamina.get(), fillStamina, 0.1f);
    ApplyBarColour(imgFillStamina.get(), fillStamina);
    if (fillStamina <= 0.2f && GuidedStepWanted(Prefs::isTutFillStamina())) QueueTutorial(TypeTutorial::FillStamina);
    if (fillStamina <= 0 && !isShowPopupStamina) {
        isShowPopupStamina = true;
        SetActive(popupStamina, true);
    }
    isOutOfStamina = fillStamina <= 0;
}

void ResourceBars::FullStamina() {
    SetAdsStaminaIcon(false);
    _isShowAdsStamina = false;
    PlayParticle(fxStamina);
    // Saved before the redraw: with the phase flag already cleared, a redraw that still read 5 %
    // or less would start the phase over.
    if (GameManager* gm = manager()) Prefs::_SetStamina(gm->gender(), gm->timeFullStamina);
    UpdateUIStamina();
    SetActive(popupStamina, false);
}

void ResourceBars::FullStaminaByDiamond(int cost) {
    const PurchaseOutcome outcome = ShopActions::BuyFullStamina(cost);
    if (outcome == PurchaseOutcome::NotEnoughDiamonds) ShowNotice("Not enough diamonds");
    if (outcome == PurchaseOutcome::Bought) FullStamina();  // the bar and the popup follow
}

void ResourceBars::btnAdsStaminaClick() {
    const Prefs::Batch batch;  // one action, saved whole
    if (fillStamina < 1) SetActive(popupStamina, true);
    else ShowNotice("Your stamina is full");
    EndGuidedStep([] { return Prefs::isTutFillStamina(); }, [](int v) { Prefs::isTutFillStamina(v); });
}

// ---- Water -----------------------------------------------------------------------------------

void ResourceBars::UpdateFillWater() {
    UpdateUIImgFillWater();
    UpdateCostWater();
    StopCoroutine(delayWater);
    delayWater = StartCoroutine(DelayWater());
}

void ResourceBars::StopWaterLoop() { StopCoroutine(delayWater); }

void ResourceBars::SetWaterBoost(bool running) { useItemWarter = running; }

eng::Routine ResourceBars::DelayWater() {
    while (true) {
        co_await eng::WaitForSeconds(1.f);
        if (useItemWarter) break;  // the boost restarts the loop when it ends
        GameManager* gm = manager();
        if (!gm) continue;
        const Gender g = gm->gender();
        // Emptying takes two passes: with 1 left, the first saves 0 and redraws the empty bar; the
        // next finds nothing left, calls ContinueEx(false), redraws and ends the loop.
        const float water = Prefs::_GetWater(g);
        const bool left = water > 0;
        if (left) {
            Prefs::_SetWater(g, std::max(0.f, water - 1.f));
        } else {
            Prefs::_SetWater(g, 0);
            gm->ContinueEx(false);
        }
        UpdateUIImgFillWater();
        if (!left) break;
    }
    delayWater = {};
}

void ResourceBars::UpdateUIImgFillWater() {
    GameManager* gm = manager();
    // 45 serves as the full amount while there is no manager or its value is not positive, which
    // also keeps the division off zero.
    const float full = gm && gm->timeFullWater > 0 ? static_cast<float>(gm->timeFullWater) : 45.f;
    fillWater = Prefs::_GetWater(GenderOf(gm)) / full;
    if (imgFillWater) eng::DOFillAmount(imgFillWater.get(), fillWater, 0.2f);
    ApplyBarColour(imgFillWater.get(), fillWater);
    if (fillWater <= 0.2f) {
        if (animBuyWater) animBuyWater->SetBool("show", true);
        if (GuidedStepWanted(Prefs::isTutFillWater())) QueueTutorial(TypeTutorial::FillWater);
    } else if (animBuyWater) {
        animBuyWater->SetBool("show", false);
    }
    // Every redraw of an empty bar comes here (the loop, a purchase, a boost): only the first
    // schedules the automatic popup, so one scene never queues a second one behind it.
    if (fillWater <= 0 && !isShowPopupWater && !isQueuedPopupWater) {
        isQueuedPopupWater = true;
        // A bar found empty within the first three seconds of the scene holds its popup back 1.5
        // seconds; after that the delay is zero, though opening still goes through the coroutine.
        StartCoroutine(CoDelayWater(timeDelayWater < 3 ? 1.5f : 0.f));
    }
    isOutOfWater = fillWater <= 0;
    LoadUiBtnBuyWater();
}

eng::Routine ResourceBars::CoDelayWater(float delay) {
    co_await eng::WaitForSeconds(delay);
    OpenDialogSequentially* queue = OpenDialogSequentially::instance.get();
    if (!queue) {
        ShowPopupWater();
        co_return;
    }
    // One identity for every entry: the queue keeps a single water popup.
    queue->AddElementDialog(DialogAction::Bind(this, "ShowPopupWater", [self = eng::Ref<ResourceBars>(this)] {
        // The queue may run this entry much later, so the reference is tested in case the bars are
        // gone by then.
        if (self) self->ShowPopupWater();
    }));
}

void ResourceBars::ShowPopupWater() {
    // Water bought while the popup waited in the queue: an offer over a bar that is no longer
    // empty would only sell what is there already. Its turn in the queue ends at once, and the
    // bar running dry again later may still bring it, as it never opened.
    if (Prefs::_GetWater(GenderOf(manager())) > 0) {
        isQueuedPopupWater = false;
        if (OpenDialogSequentially* queue = OpenDialogSequentially::instance.get()) queue->CloseDialog();
        return;
    }
    isShowPopupWater = true;
    SetActive(popupWater, true);
}

void ResourceBars::LoadUiBtnBuyWater() {
    if (!imgBuyWater) return;
    // Compared with the price last set by UpdateCostWater; coins equal to the price count as
    // enough, as they do in btnBuyWaterClick.
    imgBuyWater->sprite = Prefs::GetMoneyCurent(GenderOf(manager())) < tempCostWater ? spLockBuyWater : spBuyWater;
}

void ResourceBars::UpdateCostWater() {
    Debug::Log("UpdateCostWater");
    GameManager* gm = manager();
    tempCostWater = gm ? gm->GetCostMaxWeighSpeed() * Util::AsWritten(gm->NumPassWarter) : 0;
    if (txtCostWater) txtCostWater->text = Util::Convert(tempCostWater);
}

void ResourceBars::btnBuyWaterClick() {
    const Prefs::Batch batch;  // the price, the water and the tutorial step, saved whole
    GameManager* gm = manager();
    if (gm) {
        const Gender g = gm->gender();
        // Enough coins and room in the bar buy a step, enough coins with a full bar do nothing,
        // and too few coins open the popup unless the bar is full. The guided step ends in all of
        // these cases.
        if (Prefs::GetMoneyCurent(g) >= tempCostWater) {
            const float water = Prefs::_GetWater(g);
            if (water < static_cast<float>(gm->timeFullWater)) {
                gm->DecreaseMoney(g, tempCostWater);
                SendEventFirebase::SendEvent_spent_coin(g, "buy_water", tempCostWater);
                // A purchase adds the full amount divided by NumberPassWater, cut to a whole
                // number: 45 over 4 gives 11. From 40 that would reach 51, so the sum is capped at
                // 45. The zero test guards the division.
                const int step = gm->NumberPassWater != 0 ? gm->timeFullWater / gm->NumberPassWater : 0;
                Debug::Log("btnBuyWaterClick " + std::to_string(step));
                Prefs::_SetWater(g, std::min(water + static_cast<float>(step), static_cast<float>(gm->timeFullWater)));
                if (iconWater) iconWater->IdleClickButtonAnimV2();
                gm->ContinueEx(true);
                UpdateUIImgFillWater();
                PlayParticle(particleWarter);
                ReportLevels(&SendEventFirebase::SendEvent_water_increase, gm);
            }
        } else if (fillWater < 1) {
            SetActive(popupWater, true);
        }
    }
    EndGuidedStep([] { return Prefs::isTutFillWater(); }, [](int v) { Prefs::isTutFillWater(v); });
}

void ResourceBars::btnAdsWaterClick() { SetActive(popupWater, true); }

void ResourceBars::FullWater() {
    GameManager* gm = manager();
    // Saved before the redraw, which reads the stored water to lift the bar and clear
    // isOutOfWater.
    if (gm) Prefs::_SetWater(gm->gender(), static_cast<float>(gm->timeFullWater));
    SetActive(iconAdsWater, false);
    if (animBuyWater) animBuyWater->SetBool("show", false);
    SetActive(iconWaterBottles, true);
    if (gm) gm->ContinueEx(true);
    UpdateUIImgFillWater();
    SetActive(popupWater, false);
    Debug::Log("FullWater");
}

void ResourceBars::BuyWaterByDiamond(int cost) {
    const PurchaseOutcome outcome = ShopActions::BuyFullWater(cost);
    if (outcome == PurchaseOutcome::NotEnoughDiamonds) {
        ShowNotice("Not enough diamonds");
        Debug::Log("btnSpeedUpdate not enought money");
    }
    if (outcome == PurchaseOutcome::Bought) FullWater();  // training goes on, the bar follows
}

void ResourceBars::ShowWaterIcon(bool training) {
    SetActive(iconAdsWater, !training);
    SetActive(iconWaterBottles, training);
}

// ---- Day -------------------------------------------------------------------------------------

void ResourceBars::UpdateDayGame() {
    UpdateUIImgFillDay();
    SetActive(objRecice, false);
    if (txtDayGame) txtDayGame->text = "DAY " + Util::FloatText(Prefs::_GetDayGame(GenderOf(manager())));
    StopCoroutine(autoDelayDay);
    autoDelayDay = StartCoroutine(AutoDelayDay());
}

eng::Routine ResourceBars::AutoDelayDay() {
    while (true) {
        co_await eng::WaitForSeconds(1.f);
        GameManager* gm = manager();
        if (!gm) continue;
        const Gender g = gm->gender();
        float day = Prefs::_GetTimeDayGame(g);
        // Only passes during training add to the day, but the full test runs on every pass with a
        // manager, so a day saved as full brings up objRecice about a second after the start even
        // when nobody trains.
        if (gm->_isPracticing) Prefs::_SetTimeDayGame(g, day += 1);
        const bool full = day >= static_cast<float>(gm->timeFullDay);
        if (full) {
            Prefs::_SetTimeDayGame(g, static_cast<float>(gm->timeFullDay));
            SetActive(objRecice, true);
            if (GuidedStepWanted(Prefs::isTutPassDay())) QueueTutorial(TypeTutorial::PassDay);
        } else {
            SetActive(objRecice, false);
        }
        UpdateUIImgFillDay();
        if (full) break;  // stays stopped until the day is collected
    }
    autoDelayDay = {};
}

void ResourceBars::UpdateUIImgFillDay() {
    GameManager* gm = manager();
    const float full = gm && gm->timeFullDay > 0 ? static_cast<float>(gm->timeFullDay) : 45.f;
    if (imgFillDay) eng::DOFillAmount(imgFillDay.get(), Prefs::_GetTimeDayGame(GenderOf(gm)) / full, 0.2f);
}

void ResourceBars::btnReceiveDayGameClick() {
    // The loop shows objRecice only once the day is full, so its being active is what allows the
    // collection.
    if (!IsActive(objRecice)) return;
    const Prefs::Batch batch;  // one action, saved whole
    EndGuidedStep([] { return Prefs::isTutPassDay(); }, [](int v) { Prefs::isTutPassDay(v); });
    // The queue is cleared before the reward popup is asked for; the other way round, the clearing
    // could take that popup with it. The saved day is not reset here.
    if (OpenDialogSequentially* queue = OpenDialogSequentially::instance.get()) queue->CloseAllDialog();
    if (UIController* ui = UIController::Instance.get()) ui->ShowPopupItemQueued(EnumGame::TypeRewardVideoAd::X5MoneyDay);
    ReportLevels(&SendEventFirebase::SendEvent_pass_day, manager());
}

}  // namespace ironpulse
