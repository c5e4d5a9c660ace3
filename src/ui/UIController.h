#pragma once
// The gym's heads-up display: coin and diamond counters, the speed/weight upgrade panel
// of the exercise being trained, the paging list of exercise groups, the shop and fight
// badges, and the buttons that open the other dialogs.
//
// The economy lives in the saved store and the game manager; the HUD only caches what
// it shows (levels and prices of the current exercise) and rereads the rest on redraw.
#include <any>
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "data/records/DataItemAcc.h"
#include "data/records/DataOpponent.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace eng {
class HorizontalScrollSnap;
class ParticleSystem;
}  // namespace eng

namespace ironpulse {

class Exercise;
class GameManager;
class GroupExercise;
class NewExerciseDialog;
class UIAnimations;

class UIController : public eng::Behaviour<UIController> {
public:
    using Gender = EnumGame::Gender;
    using TypeExercise = EnumGame::TypeExercise;
    using TypeRewardVideoAd = EnumGame::TypeRewardVideoAd;

    static inline eng::Ref<UIController> Instance;

    // ---- State ----
    eng::Ref<GameManager> gameManager;
    std::vector<DataOpponent> dataOpponents;
    std::vector<DataItemAcc> dataItemAccs;
    std::vector<int> listExerciseID;
    std::vector<std::string> listExerciseName;
    int totalExUnlock = 0;
    int lvSpeed = 0, lvWeight = 0;
    double tempCostSpeed = 0, tempCostWeight = 0;
    bool isShow = false;

    // ---- Currency ----
    eng::Ref<eng::Text> txtMoney, txtDiamond;
    eng::Ref<UIAnimations> uIAnimationsIconMoney, uIAnimationsIconDiamond;

    // ---- Upgrade panel (one set per kind) ----
    eng::Ref<eng::Text> txtLvSpeed, txtLvWeight;
    eng::Ref<eng::Text> txtCostSpeed, txtCostWeight;
    eng::Ref<eng::Image> imgFillSpeed, imgFillWeight;
    eng::Ref<eng::GameObject> maxUpgrateSpeed, showUpgrateSpeed, maxUpgrateWeight, showUpgrateWeight;
    eng::Ref<eng::GameObject> iconRowUpgrateSpeed, iconRowUpgrateWeight;
    eng::Ref<eng::Image> imgBtnUpgrateSpeed, imgBtnUpgrateWeight;
    eng::Ref<eng::Button> btnUpgrateSpeed, btnUpgrateWeight;
    eng::Ref<eng::ParticleSystem> particleBtnSpeed, particleBtnWeight;
    eng::Ref<UIAnimations> iconSpeed, iconWeight;
    std::string spBtnUpgrate, spBtnLock, spBtnMax;  // sprite names

    // ---- Exercise list ----
    eng::Ref<GroupExercise> prGroupEx;
    eng::Ref<eng::GameObject> tfContentGroupEx;
    eng::Ref<eng::HorizontalScrollSnap> horizontalScrollSnap;
    eng::Ref<GroupExercise> tempGroup;

    // ---- Badges ----
    eng::Ref<eng::Animator> animButtonShop, animButtonFight;
    eng::Ref<eng::GameObject> iconShopNew, iconFightNew;

    // ---- Panels, popups, cameras, effects ----
    eng::Ref<eng::GameObject> panelSetting, panelStore, panelBGBodyScore, panelCongratulations, panelPopupBuyEx;
    eng::Ref<eng::GameObject> popupQuit, popupFight, adsRewardCoin, panelFadeEffect;
    eng::Ref<eng::Animator> animMainUI;
    eng::Ref<eng::Animator> animStore;  // the store panel's animator ("show")
    eng::Ref<NewExerciseDialog> newExerciseDialog;
    eng::Ref<eng::GameObject> cameraFight;
    eng::Ref<eng::ParticleSystem> fx_confetti, fxClick;

    // ---- Stamina, water and day (their full loops come with the resource popups) ----
    float fillStamina = 1;
    bool _isShowAdsStamina = false;  // cooling-down phase: taps cost no stamina
    int tempCountAdsStamina = 0;
    bool isOutOfStamina = false, isOutOfWater = false;
    bool isShowPopupStamina = false, isShowPopupWater = false;
    float fillWater = 1;
    float timeDelayWater = 0;
    double tempCostWater = 0;
    bool useItemWarter = false;
    eng::RoutineHandle autoStamina, delayWater, autoDelayDay;  // the one-second loops
    eng::Color colorFull{0.35f, 0.85f, 0.35f, 1}, colorUp30{1, 0.76f, 0.2f, 1}, colorDown30{1, 0.3f, 0.2f, 1};
    eng::Ref<eng::Image> imgFillStamina, imgFillWater, imgFillDay;
    eng::Ref<eng::GameObject> iconStamina, iconAdsStamina, iconAdsWater, iconWaterBottles, objRecice;
    eng::Ref<eng::Image> imgBuyWater;
    std::string spBuyWater, spLockBuyWater;
    eng::Ref<eng::Text> txtCostWater, txtDayGame;
    eng::Ref<eng::GameObject> popupStamina, popupWater;

    // ---- Item ads and boosts ----
    int typeReward = 0;
    eng::Ref<eng::GameObject> uiUseItem;
    eng::Ref<eng::Text> txtAdsRewardCoin;

    // ---- Body weight ----
    float currentWeight = 0;
    eng::Ref<eng::Text> textCurrentWeight;
    int currentCharLevel = 0;

    // ---- Set-up ----
    void LoadStart();
    void ShowDialogCustomer();

    // ---- Currency ----
    void UpdateUIMoney();
    void UpdateUIDiamond();

    // ---- Upgrades ----
    void LoadUISpeedWeight(Exercise* exercise);
    void LoadUIUpgrate();
    void LoadUiBtnUpgrate(bool isLock, bool isMaxlv, int type);
    // Abandoned with a logged error (result 0) when the level table lacks row `lv`.
    double GetCostSpeed(TypeExercise typeExercise, int lv);
    double GetCostWeight(TypeExercise typeExercise, int lv);
    double GetCostMaxWeighSpeed(const std::string& ignored = "");
    int GetLevelEx(Exercise* exercise);
    static int GetTopLvGroup(int idGroup);  // 20g + 19, or -1 outside 0..4
    static int GetMaxLvGroup(int idGroup);
    static int GetLvStartGroup(int idGroup);
    static float GetFill(int lv);
    void btnSpeedUpdate();
    void btnWeightUpdate();
    void CheckExCanUpgrade() {}

    // ---- Exercise list ----
    void InstanceGroupEx();
    void PlayExerciseDefault();
    bool CheckUnlockEx(Gender gender, int index);

    // ---- Badges, navigation ----
    void CheckShopNoti();
    void ShowDialogCongra();
    void btnOkCongratulationsClick();
    void ShowPopupBuyEx(const std::string& sprite);
    void ShowFxCLick(eng::Vector3 position);
    void OnShowUiMainHandle(const std::any& payload);
    void btnSettingClick();
    void btnCloseClick(eng::GameObject* dialog);
    void btnIndexClick();
    void btnStoreClick();
    void btnCustomerClick();
    void btnMenuClick();
    void OnClickButtonFight();
    void OnClickSpeedUp();
    void OnClickSpeedDown();
    void OnClickSpeedDefault();
    // The two callbacks of the main HUD's show and hide animation.
    void OnMainUiShown();
    void OnMainUiHidden();

    // ---- Tutorial hooks ----
    void LoadTutUpgradeWeight();
    void LoadTutTapSpeed();
    eng::Routine CoLoadTutUpgradeWeight(float delay);
    eng::Routine CoLoadTutTap(float delay);

    // ---- Stamina, water and day: redraws from the saved values now, the loops later ----
    void UpdateFillStamina();
    void UpdateUIStamina();
    void FullStamina();
    void UpdateFillWater();
    void UpdateUIImgFillWater();
    void UpdateCostWater();
    void FullWater();
    void UpdateDayGame();
    void UpdateUIImgFillDay();
    void btnAdsStaminaClick();
    void btnBuyWaterClick();
    void btnAdsWaterClick();
    void btnReceiveDayGameClick();

    // ---- Item ads and boosts ----
    void ShowItemAds();
    void UseItemAds(TypeRewardVideoAd type);
    void ShowInfoUseItemAds(TypeRewardVideoAd type);
    void UpdateMoneyAdsReward(double money);
    void btnMoneyAdsClick();
    void OnClickButtonDiamond();

    // ---- Weight and offline earnings (later) ----
    void UpdateWeight();
    void OnClickButtonWeightProgress();
    void CheckOfflineEarning();

    // ---- Lifecycle ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnCloned(const eng::CloneMap& map) override;

private:
    eng::Routine CoStartSchedule();
    eng::Routine CoCloseDialog(eng::Ref<eng::GameObject> dialog);
    eng::Routine CoShowItemAdsLater(float delay);
    eng::Routine CoAutoStamina();
    void LoadUpgradeKind(Exercise* exercise, int type, int& carriedValue);
    Gender ActiveGender() const;
};

}  // namespace ironpulse
