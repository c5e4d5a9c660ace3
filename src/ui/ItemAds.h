#pragma once
// Rewards for videos and the offers that lead to them: the fly-in items crossing the HUD
// every `timeDelayShowItemAds` seconds, the timed boosts they grant with their countdown
// panel, the coins for a video (its amount follows the income), the diamond offer, and
// the HUD's front door to rewarded videos with the three callbacks that hand out every
// reward by its kind.
#include <string>

#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "engine/tween/TweenEngine.h"

namespace ironpulse {

class GameManager;
class PopupItemDialog;
class PopupItemDiamond;

class ItemAds : public eng::Behaviour<ItemAds> {
public:
    using TypeRewardVideoAd = EnumGame::TypeRewardVideoAd;

    eng::Ref<GameManager> gameManager;  // the live one when not set
    int typeReward = 0;                 // the reward of the video asked for last
    int currentDiamondReward = 0;       // promised by the diamond offer

    // Fly-in items: child 0 the water item, child 1 the stamina item, the others after.
    eng::Ref<eng::GameObject> tfGroupItem;
    int rd = 0;  // the item chosen last
    eng::RoutineHandle delayAds;

    // The boost countdown panel.
    eng::Ref<eng::GameObject> uiUseItem;
    eng::Ref<eng::Image> iconItem, bgFill, imgFill;
    eng::Ref<eng::Text> txtItemName;  // what the boost does: "x2", "AUTO", "WATER"
    eng::Ref<eng::Text> txtTimeItem;  // the whole seconds left, "0:25", counting with the fill
    std::string spItemX2, spItemAutotap, spItemWater;
    std::string spImgFillItemX2, spImgAutotap, spImgWater;
    std::string spBgFillItemX2, spBgAutotap, spBgWater;

    eng::Ref<eng::GameObject> adsRewardCoin;  // coins for a video
    eng::Ref<eng::Text> txtAdsRewardCoin;
    eng::Ref<eng::GameObject> panelPopupItem, popupItemDiamond;
    eng::Ref<PopupItemDialog> popupItemDialog;
    eng::Ref<PopupItemDiamond> itemDiamond;

    void ShowItemAds();
    void ScheduleItemAds(float delay);
    void DisbleAllItemAds();
    void DisbleItemAds(TypeRewardVideoAd type);
    void UseItemAds(TypeRewardVideoAd type);
    void UseItemFlyWater();
    void UseItemFlyX2Money();
    void UseItemFlyAutoTap();
    void ShowInfoUseItemAds(TypeRewardVideoAd type);

    void ShowVideoAds(TypeRewardVideoAd type);
    void OnCompliteAds();
    void OnCloseAds();
    void OnFailedAds();
    void PaySingle(TypeRewardVideoAd type);  // what a video that paid nothing still pays

    // Opens the item popup of a kind now; the queued form waits its turn in the dialog queue.
    void ShowPopupItem(TypeRewardVideoAd type);
    void ShowPopupItemQueued(TypeRewardVideoAd type);
    // The diamond offer: 1 from the HUD's "+" button, 2 from a fly-in diamond item.
    void ShowDiamondOffer(int type);
    void UpdateMoneyAdsReward(double money);
    void btnMoneyAdsClick();
    void OnClickButtonDiamond();

    bool boostCountdownShowing() const;

private:
    GameManager* manager() const;
    eng::Routine CoShowItemAdsLater(float delay);
    eng::Routine DelayShowItemAds();
    eng::Routine CoEndWaterBoost(float seconds);
    eng::Routine CoCountdownTime(float seconds);
    void GrantVideoReward(TypeRewardVideoAd type);

    eng::Tween fillTween_;
    eng::RoutineHandle countdown_;
    // One rewarded video at a time: its number, and whether its reward (or the single
    // payment a day or offline popup stands for) was handed out already.
    unsigned videoSerial_ = 0;
    bool videoSettled_ = true;
    bool videoRewarded_ = false;
};

}  // namespace ironpulse
