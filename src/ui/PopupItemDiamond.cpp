/*
 * Fills in the diamond offer and passes its answer on. SetDiamondReward takes the amount from the
 * remote config and switches on the icon that fits the way the offer came up; a press on the video
 * button goes to UIController and is then reported in two events.
 */
#include "ui/PopupItemDiamond.h"

#include <string>

#include "data/RemoteFirebase.h"
#include "gym/GameManager.h"
#include "services/SendEventFirebase.h"
#include "ui/HudHelpers.h"
#include "ui/UIController.h"

namespace ironpulse {

using namespace hudcalls;

void PopupItemDiamond::Awake() { Instance = this; }

std::optional<int> PopupItemDiamond::SetDiamondReward(int type) {
    const RemoteFirebase* data = RemoteFirebase::Instance.get();
    const Data_Config* config = data && data->data_Config ? &*data->data_Config : nullptr;
    int reward = 0;
    if (type == 2) {
        // Without a loaded config the amount falls back to 0, and the sentence then names 0
        // diamonds.
        reward = config ? config->diamondRewardFlyItem : 0;
        SetActive(iconDiamondFly, true);
        SetActive(iconDiamondMain, false);
    } else if (type == 1) {
        reward = config ? config->diamondRewardShop : 0;
        SetActive(iconDiamondMain, true);
        SetActive(iconDiamondFly, false);
    } else {
        // Leaves before the text is set, so icons and sentence stay as the previous offer left
        // them.
        return std::nullopt;
    }
    if (textDiamondReward) textDiamondReward->text = "Watch video to get more " + std::to_string(reward) + " diamonds?";
    return reward;
}

void PopupItemDiamond::OnClickWatchAds() {
    // Hands over the kind of reward, not the amount shown.
    if (UIController* ui = UIController::Instance.get()) ui->ShowVideoAds(EnumGame::TypeRewardVideoAd::RewardDiamond);
    if (const GameManager* gm = GameManager::Instance.get()) {
        SendEventFirebase::SendEvent_reward_free_diamond(gm->gender());
        SendEventFirebase::SendEvent_onclick_button_popup_item_ads(gm->gender(),
                                                                   EnumGame::TypeRewardVideoAd::RewardDiamond, "buy_gem");
    }
}

void PopupItemDiamond::OnClose() { gameObject()->SetActive(false); }

}  // namespace ironpulse
