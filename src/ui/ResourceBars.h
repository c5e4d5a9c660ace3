#pragma once
// The three bars that pace the training: stamina (spent by taps, refilling by itself,
// cooling down at 5 %), water (drunk one unit a second while the gym is shown, bought
// with coins a step at a time) and the in-game day (filled while training, collected
// when full). The HUD controller forwards their operations here.
#include <string>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class GameManager;
class UIAnimations;

class ResourceBars : public eng::Behaviour<ResourceBars> {
public:
    eng::Ref<GameManager> gameManager;  // the live one when not set

    // ---- Stamina ----
    float fillStamina = 1;
    bool _isShowAdsStamina = false;  // cooling-down phase: taps cost no stamina
    int tempCountAdsStamina = 0;
    bool isOutOfStamina = false;
    bool isShowPopupStamina = false;  // the automatic popup opened in this scene
    eng::RoutineHandle autoStamina;
    eng::Ref<eng::Image> imgFillStamina;
    eng::Ref<eng::GameObject> iconStamina, iconAdsStamina, popupStamina;
    eng::Ref<eng::ParticleSystem> fxStamina;

    // ---- Water ----
    float fillWater = 1;
    bool isOutOfWater = false;
    bool isShowPopupWater = false;  // the automatic popup opened in this scene
    bool isQueuedPopupWater = false;  // the automatic popup was scheduled in this scene (it opens once)
    float timeDelayWater = 0;  // seconds since the scene started, counted up to 3
    double tempCostWater = 0;
    bool useItemWarter = false;  // the water boost runs: no drain meanwhile
    eng::RoutineHandle delayWater;
    eng::Ref<eng::Image> imgFillWater, imgBuyWater;
    std::string spBuyWater, spLockBuyWater;
    eng::Ref<eng::Text> txtCostWater;
    eng::Ref<eng::GameObject> iconAdsWater, iconWaterBottles, popupWater;
    eng::Ref<eng::Animator> animBuyWater;  // bool "show": the buy button calls for attention
    eng::Ref<UIAnimations> iconWater;
    eng::Ref<eng::ParticleSystem> particleWarter;

    // ---- Day ----
    eng::RoutineHandle autoDelayDay;
    eng::Ref<eng::Image> imgFillDay;
    eng::Ref<eng::Text> txtDayGame;
    eng::Ref<eng::GameObject> objRecice;

    eng::Color colorFull{0.35f, 0.85f, 0.35f, 1}, colorUp30{1, 0.76f, 0.2f, 1}, colorDown30{1, 0.3f, 0.2f, 1};

    void UpdateFillStamina();
    void UpdateUIStamina();
    void FullStamina();
    void FullStaminaByDiamond(int cost);
    void btnAdsStaminaClick();

    void UpdateFillWater();
    void UpdateUIImgFillWater();
    void UpdateCostWater();
    void LoadUiBtnBuyWater();
    void FullWater();
    void BuyWaterByDiamond(int cost);
    void ShowPopupWater();
    void btnBuyWaterClick();
    void btnAdsWaterClick();
    // The drop while the client trains, the video icon once the water ran out.
    void ShowWaterIcon(bool training);
    // The water boost began (the drain stops until UpdateFillWater) or its countdown ended.
    void SetWaterBoost(bool running);
    void StopWaterLoop();

    void UpdateDayGame();
    void UpdateUIImgFillDay();
    void btnReceiveDayGameClick();

    void Update() override;

private:
    GameManager* manager() const;
    eng::Routine CoAutoStamina();
    eng::Routine DelayWater();
    eng::Routine CoDelayWater(float delay);
    eng::Routine AutoDelayDay();
    void ApplyBarColour(eng::Image* bar, float f) const;
    void SetAdsStaminaIcon(bool shown);
};

}  // namespace ironpulse
