#pragma once
// Rewards as if a video had been watched, and the buttons that offer them: the coins for
// a video (its amount follows the income), the diamond offer, the fly-in items and the
// countdown of a running boost. The videos themselves come with the ads service; until
// then the offers log that they are not there yet.
#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class GameManager;

class ItemAds : public eng::Behaviour<ItemAds> {
public:
    using TypeRewardVideoAd = EnumGame::TypeRewardVideoAd;

    eng::Ref<GameManager> gameManager;  // the live one when not set
    int typeReward = 0;  // the reward last granted
    eng::Ref<eng::GameObject> adsRewardCoin, uiUseItem;
    eng::Ref<eng::Text> txtAdsRewardCoin;

    void ShowItemAds();
    void ScheduleItemAds(float delay);
    void UseItemAds(TypeRewardVideoAd type);
    void ShowInfoUseItemAds(TypeRewardVideoAd type);
    void UpdateMoneyAdsReward(double money);
    void btnMoneyAdsClick();
    void OnClickButtonDiamond();

private:
    GameManager* manager() const;
    eng::Routine CoShowItemAdsLater(float delay);
};

}  // namespace ironpulse
