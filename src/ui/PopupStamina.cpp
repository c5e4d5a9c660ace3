/*
 * Offers a full stamina bar for a video or for diamonds. Enabling the popup fills in its texts and
 * prices, and both ways of paying are carried out by UIController.
 */
#include "ui/PopupStamina.h"

#include "data/RemoteFirebase.h"
#include "gym/GameManager.h"
#include "services/SendEventFirebase.h"
#include "ui/UIController.h"

namespace ironpulse {

void PopupStamina::OnEnable() {
    const UIController* ui = UIController::Instance.get();
    const RemoteFirebase* data = RemoteFirebase::Instance.get();
    const Data_Config* c = data && data->data_Config ? &*data->data_Config : nullptr;
    // Without a UIController the bar counts as full, and without a config both prices are 0. One
    // text and price belong to a little refill, the others to a large one.
    FillIn(ui ? ui->fillStamina() : 1.f, "REFILL 100% NOW", c ? c->diamondCostFillLittleStamina : 0,
           "Stamina is Cooling Down \n REFILL 100 % NOW?", c ? c->diamondCostFillMuchStamina : 0);
}

void PopupStamina::btnCloseClick() { gameObject()->SetActive(false); }

void PopupStamina::btnWatchAdsClick() {
    if (UIController* ui = UIController::Instance.get()) ui->ShowVideoAds(EnumGame::TypeRewardVideoAd::FullStamina);
    if (const GameManager* gm = GameManager::Instance.get()) SendEventFirebase::SendEvent_reward_full_stamina(gm->gender());
}

void PopupStamina::btnBuyClick() {
    if (UIController* ui = UIController::Instance.get()) ui->FullStaminaByDiamond(currentCostDiamond);
}

}  // namespace ironpulse
