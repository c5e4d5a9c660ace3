#pragma once
// The gym's heads-up display: the public face every other part of the game talks to.
// It draws the coin and diamond counters, opens the other dialogs, slides the HUD in and
// out, and forwards every other operation to the panel that owns it:
//
//   UpgradePanel   speed and weight upgrades of the exercise being trained
//   ExerciseList   the paging list of exercise groups
//   ResourceBars   stamina, water and the day
//   HudBadges      the "new" marks of the shop and fight buttons
//   ItemAds        rewards for videos, fly-in items and boosts
//   FloatingTexts  where the "+" coin labels start, the HUD's notices
//   PopupOfflineEarning  coins for the time away
//   PopupWeightControll  the weight progress, its gallery and milestone rewards
//
// A new dialog is one more controller pair in src/ui with its own fields, one builder in
// src/scenes/hud and its fixture test; the HUD only forwards to it.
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
#include "gym/GameManager.h"

namespace eng {
class ParticleSystem;
}  // namespace eng

namespace ironpulse {

class Exercise;
class ExerciseList;
class FloatingTexts;
class HudBadges;
class ItemAds;
class NewExerciseDialog;
class PopupOfflineEarning;
class PopupWeightControll;
class ResourceBars;
class UIAnimations;
class UpgradePanel;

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
    bool isShow = false;  // the HUD is fully shown; tutorial steps only queue then
    // Keys B, N, M and the time-scale buttons: a development build's shortcuts.
    bool devControls = false;

    // ---- The panels ----
    eng::Ref<UpgradePanel> upgradePanel;
    eng::Ref<ExerciseList> exerciseList;
    eng::Ref<ResourceBars> resourceBars;
    eng::Ref<HudBadges> badges;
    eng::Ref<ItemAds> itemAds;
    eng::Ref<FloatingTexts> floatingTexts;
    eng::Ref<PopupOfflineEarning> popupOfflineEarning;
    eng::Ref<PopupWeightControll> popupWeightControll;

    // ---- Counters ----
    eng::Ref<eng::Text> txtMoney, txtDiamond;
    eng::Ref<UIAnimations> uIAnimationsIconMoney, uIAnimationsIconDiamond;

    // ---- Panels, popups, cameras, effects ----
    eng::Ref<eng::GameObject> panelSetting, panelStore, panelBGBodyScore, panelCongratulations, panelPopupBuyEx;
    eng::Ref<eng::GameObject> popupQuit, popupFight, panelFadeEffect;
    eng::Ref<eng::Animator> animMainUI;
    eng::Ref<eng::Animator> animStore;  // the store panel's animator ("show")
    eng::Ref<eng::GameObject> panelRooms;  // the rooms' store (a carousel of rooms)
    bool isShopOpening = false;  // the first second after a shop panel opened
    eng::Ref<NewExerciseDialog> newExerciseDialog;
    eng::Ref<eng::GameObject> cameraFight;
    eng::Ref<eng::ParticleSystem> fx_confetti, fxClick;

    Gender ActiveGender() const;

    // ---- Set-up ----
    void LoadStart();
    void ShowDialogCustomer();

    // ---- Counters ----
    void UpdateUIMoney();
    void UpdateUIDiamond();

    // ---- Upgrades (UpgradePanel; prices and the purchase rule: GameManager) ----
    void LoadUISpeedWeight(Exercise* exercise);
    void LoadUIUpgrate();
    void LoadUiBtnUpgrate(bool isLock, bool isMaxlv, int type);
    double GetCostSpeed(TypeExercise typeExercise, int lv);
    double GetCostWeight(TypeExercise typeExercise, int lv);
    double GetCostMaxWeighSpeed(const std::string& ignored = "");
    int GetLevelEx(Exercise* exercise);
    static int GetTopLvGroup(int idGroup);
    static int GetMaxLvGroup(int idGroup);
    static int GetLvStartGroup(int idGroup);
    static float GetFill(int lv);
    void btnSpeedUpdate();
    void btnWeightUpdate();
    void CheckExCanUpgrade() {}
    void ShowUpgradeButton(UpgradeKind kind, bool shown);

    // ---- Exercise list (ExerciseList) ----
    void InstanceGroupEx();
    void PlayExerciseDefault();
    bool CheckUnlockEx(Gender gender, int index);
    void CountExUnlock();  // one more exercise bought

    // ---- Badges (HudBadges) ----
    void CheckShopNoti();

    // ---- Navigation ----
    void ShowDialogCongra();
    void btnOkCongratulationsClick();
    void ShowPopupBuyEx(const std::string& sprite);
    void ShowFxCLick(eng::Vector3 position);
    void btnSettingClick();
    void btnCloseClick(eng::GameObject* dialog);
    void btnIndexClick();
    void btnStoreClick();
    void btnRoomsClick();
    void btnCustomerClick();
    void btnMenuClick();
    void btnDailyClick();
    void OnClickButtonFight();
    void OnClickSpeedUp();
    void OnClickSpeedDown();
    void OnClickSpeedDefault();

    // ---- The show/hide slide ----
    void OnShowUiMainHandle(const std::any& payload);
    // The two callbacks of the main HUD's show and hide animation.

    // ---- Tutorial hooks (UpgradePanel) ----
    void LoadTutUpgradeWeight();
    void LoadTutTapSpeed();

    // ---- Stamina, water and day (ResourceBars) ----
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
    bool isShowAdsStamina() const;   // stamina is cooling down: taps cost none
    void ShowWaterIcon(bool training);
    float fillStamina() const;
    float fillWater() const;
    double tempCostWater() const;
    void FullStaminaByDiamond(int cost);
    void BuyWaterByDiamond(int cost);
    void ShowPopupWater();

    // ---- Item ads and boosts (ItemAds) ----
    void ShowItemAds();
    void UseItemAds(TypeRewardVideoAd type);
    void ShowInfoUseItemAds(TypeRewardVideoAd type);
    void UpdateMoneyAdsReward(double money);
    void btnMoneyAdsClick();
    void OnClickButtonDiamond();
    void UseItemFlyWater();
    void UseItemFlyX2Money();
    void UseItemFlyAutoTap();
    void ShowVideoAds(TypeRewardVideoAd type);
    void ShowPopupItem(TypeRewardVideoAd type);
    void ShowPopupItemQueued(TypeRewardVideoAd type);  // through the dialog queue
    void ShowDiamondOffer(int type);                    // 1 the HUD button, 2 a fly-in item

    // ---- Floating texts (FloatingTexts) ----
    eng::Vector3 NextMoneyLabelStart();
    eng::Vector3 MoneyLabelBeside(const eng::GameObject& label, eng::Vector3 face, float halfFace, eng::Vector3 lane);
    void ShowNotice(const std::string& text);

    // ---- Weight (PopupWeightControll) and offline earnings ----
    float currentWeight = 0;             // pounds, of the character level now
    eng::Ref<eng::Text> textCurrentWeight;
    int currentCharLevel = 0;            // the character level the last UpdateWeight saw
    eng::Ref<eng::GameObject> popupWeight;
    void UpdateWeight();
    void OnClickButtonWeightProgress();
    void UpdatePopupWeight();
    void CheckOfflineEarning();        // PopupOfflineEarning
    void ShowPopupOffline(int seconds);

    // ---- Lifecycle ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    eng::Routine CoStartSchedule();
    eng::Routine CoShopOpened();
    void OpenShopPanel(const eng::Ref<eng::GameObject>& panel);
    eng::Routine CoCloseDialog(eng::Ref<eng::GameObject> dialog);
    int CharLevel() const;
};

}  // namespace ironpulse
