#include "ui/ResourceBars.h"

#include <algorithm>

#include "data/PlayerPrefsSave.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/GameManager.h"
#include "gym/Util.h"
#include "ui/HudHelpers.h"
#include "ui/UIController.h"

namespace ironpulse {

GameManager* ResourceBars::manager() const { return gameManager ? gameManager.get() : GameManager::Instance.get(); }

using eng::Debug;
using Prefs = PlayerPrefsSave;
using TypeTutorial = EnumGame::TypeTutorial;
using namespace hudcalls;

namespace {
EnumGame::Gender GenderOf(const GameManager* gm) {
    if (gm) return gm->gender();
    return Prefs::CharCurent() == 1 ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny;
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
        const EnumGame::Gender g = gm->gender();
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
    const float f = Prefs::_GetStamina(GenderOf(manager())) / full;
    fillStamina = f;
    if (f <= 0.05f && !_isShowAdsStamina) {
        fillStamina = 0;
        tempCountAdsStamina = 0;
        _isShowAdsStamina = true;
        SetAdsStaminaIcon(true);
    } else {
        tempCountAdsStamina += 1;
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
        if (popupStamina) SetActive(popupStamina, true);
        else Debug::Log("UIController: the stamina popup comes with the resource popups");
    }
    isOutOfStamina = fillStamina <= 0;
}

void ResourceBars::FullStamina() {
    SetActive(iconAdsStamina, false);
    SetActive(iconStamina, true);
    _isShowAdsStamina = false;
    if (GameManager* gm = manager()) Prefs::_SetStamina(gm->gender(), gm->timeFullStamina);
    UpdateUIStamina();
    SetActive(popupStamina, false);
}

void ResourceBars::btnAdsStaminaClick() {
    const Prefs::Batch batch;  // one action, saved whole
    if (fillStamina >= 1) ShowNotice("Your stamina is full");
    else Debug::Log("UIController.btnAdsStaminaClick: the stamina popup comes with the resource popups");
    if (Prefs::isTutFillStamina() == 1) {
        HideTutorialPanel();
        CloseQueueEntry();
        Prefs::isTutFillStamina(2);
    }
}

// ---- Water -----------------------------------------------------------------------------------

void ResourceBars::UpdateFillWater() {
    UpdateUIImgFillWater();
    UpdateCostWater();
}

void ResourceBars::UpdateUIImgFillWater() {
    GameManager* gm = manager();
    const float full = gm && gm->timeFullWater > 0 ? static_cast<float>(gm->timeFullWater) : 45.f;
    const EnumGame::Gender g = GenderOf(manager());
    fillWater = Prefs::_GetWater(g) / full;
    if (imgFillWater) eng::DOFillAmount(imgFillWater.get(), fillWater, 0.2f);
    ApplyBarColour(imgFillWater.get(), fillWater);
    isOutOfWater = fillWater <= 0;
    if (imgBuyWater) imgBuyWater->sprite = Prefs::GetMoneyCurent(g) < tempCostWater ? spLockBuyWater : spBuyWater;
}

void ResourceBars::UpdateCostWater() {
    Debug::Log("UpdateCostWater");
    GameManager* gm = manager();
    tempCostWater = gm ? gm->GetCostMaxWeighSpeed() * gm->NumPassWarter : 0;
    if (txtCostWater) txtCostWater->text = Util::Convert(tempCostWater);
}

void ResourceBars::FullWater() {
    GameManager* gm = manager();
    if (gm) Prefs::_SetWater(gm->gender(), static_cast<float>(gm->timeFullWater));
    ShowWaterIcon(true);
    if (gm) gm->ContinueEx(true);
    UpdateUIImgFillWater();
    SetActive(popupWater, false);
    Debug::Log("FullWater");
}

void ResourceBars::ShowWaterIcon(bool training) {
    SetActive(iconAdsWater, !training);
    SetActive(iconWaterBottles, training);
}

void ResourceBars::btnBuyWaterClick() {
    const Prefs::Batch batch;  // one action, saved whole
    Debug::Log("UIController.btnBuyWaterClick: buying water comes with the water popups");
    if (Prefs::isTutFillWater() == 1) {
        HideTutorialPanel();
        CloseQueueEntry();
        Prefs::isTutFillWater(2);
    }
}

void ResourceBars::btnAdsWaterClick() {
    if (popupWater) SetActive(popupWater, true);
    else Debug::Log("UIController.btnAdsWaterClick: the water popup comes with the resource popups");
}

// ---- Day -------------------------------------------------------------------------------------

void ResourceBars::UpdateDayGame() {
    UpdateUIImgFillDay();
    SetActive(objRecice, false);
    if (txtDayGame) {
        const float day = Prefs::_GetDayGame(GenderOf(manager()));
        txtDayGame->text = "DAY " + std::to_string(static_cast<long long>(day));
    }
}

void ResourceBars::UpdateUIImgFillDay() {
    GameManager* gm = manager();
    const float full = gm && gm->timeFullDay > 0 ? static_cast<float>(gm->timeFullDay) : 45.f;
    if (imgFillDay) eng::DOFillAmount(imgFillDay.get(), Prefs::_GetTimeDayGame(GenderOf(manager())) / full, 0.2f);
}

void ResourceBars::btnReceiveDayGameClick() {
    if (!IsActive(objRecice)) return;
    Debug::Log("UIController.btnReceiveDayGameClick: collecting the day comes with the day popup");
}

}  // namespace ironpulse
