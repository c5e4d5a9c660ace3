#include "ui/ItemAds.h"

#include <string>

#include "engine/Log.h"
#include "gym/GameManager.h"
#include "gym/Util.h"
#include "ui/UIController.h"

namespace ironpulse {

GameManager* ItemAds::manager() const { return gameManager ? gameManager.get() : GameManager::Instance.get(); }

using eng::Debug;

void ItemAds::ShowItemAds() { Debug::Log("UIController.ShowItemAds: fly-in items come with the item ads"); }

void ItemAds::ScheduleItemAds(float delay) { StartCoroutine(CoShowItemAdsLater(delay)); }

eng::Routine ItemAds::CoShowItemAdsLater(float delay) {
    co_await eng::WaitForSeconds(delay);
    ShowItemAds();
}

void ItemAds::UseItemAds(TypeRewardVideoAd type) {
    typeReward = static_cast<int>(type);
    GameManager* gm = manager();
    UIController* ui = UIController::Instance.get();
    switch (type) {
        case TypeRewardVideoAd::FullStamina:
        case TypeRewardVideoAd::ItemStamina:
            if (ui) ui->FullStamina();
            break;
        case TypeRewardVideoAd::FullWater:
            if (ui) ui->FullWater();
            break;
        case TypeRewardVideoAd::ItemAutoTap:
            if (gm) gm->UseAutotap();
            ShowInfoUseItemAds(type);
            break;
        case TypeRewardVideoAd::ItemX2MoneyPlay:
            if (gm) gm->UseX2MoneyPlay();
            ShowInfoUseItemAds(type);
            break;
        case TypeRewardVideoAd::ItemWater:
            if (ui) ui->FullWater();
            ShowInfoUseItemAds(type);
            break;
        case TypeRewardVideoAd::RewardMoney:
            if (gm) gm->AddMoneyAds();
            break;
        default: Debug::Log(std::string("UIController.UseItemAds: ") + Name(type) + " comes with the item ads");
    }
}

void ItemAds::ShowInfoUseItemAds(TypeRewardVideoAd type) {
    Debug::Log(std::string("UIController.ShowInfoUseItemAds: the boost countdown for ") + Name(type) +
               " comes with the item ads");
}

void ItemAds::UpdateMoneyAdsReward(double money) {
    if (txtAdsRewardCoin) txtAdsRewardCoin->text = Util::Convert(money);
}

void ItemAds::btnMoneyAdsClick() { Debug::Log("UIController.btnMoneyAdsClick: rewarded videos come with the ads"); }

void ItemAds::OnClickButtonDiamond() {
    Debug::Log("UIController.OnClickButtonDiamond: the diamond offer comes with the item ads");
}

}  // namespace ironpulse
