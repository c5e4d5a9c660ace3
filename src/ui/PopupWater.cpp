/*
 * Offers a full water bar for a video, for diamonds or, in one case, for nothing. OnEnable fills
 * in the prices and decides whether the free button shows; each button also closes the popup's
 * entry in the dialog queue, which lets the queue go on.
 */
#include "ui/PopupWater.h"

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "gym/GameManager.h"
#include "services/SendEventFirebase.h"
#include "ui/HudHelpers.h"
#include "ui/UIController.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

void PopupWater::OnEnable() {
    const UIController* ui = UIController::Instance.get();
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    const Data_Config* c = data && data->data_Config ? &*data->data_Config : nullptr;
    FillIn(ui ? ui->fillWater() : 1.f, "REFILL 100% NOW", c ? c->diamondCostFillWater : 0,
           "You are almost dehyrated \n Rehydrate now to continue!", c ? c->diamondCostRehydrateWater : 0);
    const GameManager* gm = GameManager::Instance.get();
    bool free = false;
    // Despite its name, isWaterFree set to true means the free refill has been used up.
    if (gm && data && !data->isWaterFree) {
        const auto g = gm->gender();
        // Both ways to pay must fail: fewer diamonds than the price and less money than the water
        // costs. With 3 diamonds against a price of 5 but enough money, the free button stays
        // hidden.
        const bool broke = Diamonds() < currentCostDiamond && Prefs::GetMoneyCurent(g) < (ui ? ui->tempCostWater() : 0);
        free = broke && Prefs::_GetTimeDayGame(g) < static_cast<float>(gm->timeFullDay);
    }
    hudcalls::SetActive(buttonFullWaterFree, free);
}

void PopupWater::btnCloseClick() {
    gameObject()->SetActive(false);
    hudcalls::CloseQueueEntry();
}

void PopupWater::btnBuyClick() {
    hudcalls::CloseQueueEntry();
    if (UIController* ui = UIController::Instance.get()) ui->BuyWaterByDiamond(currentCostDiamond);
}

void PopupWater::btnWatchAdsClick() {
    hudcalls::CloseQueueEntry();
    if (UIController* ui = UIController::Instance.get()) ui->ShowVideoAds(EnumGame::TypeRewardVideoAd::FullWater);
    if (const GameManager* gm = GameManager::Instance.get()) SendEventFirebase::SendEvent_reward_full_water(gm->gender());
}

void PopupWater::btnFreeClick() {
    const Prefs::Batch batch;  // one action, saved whole
    if (RemoteFirebase* data = RemoteFirebase::Instance.get()) {
        if (data->isWaterFree) return;  // once per run
        // Marked as used before the refill, so a second press returns above.
        data->isWaterFree = true;
    }
    hudcalls::CloseQueueEntry();
    if (UIController* ui = UIController::Instance.get()) ui->FullWater();
}

}  // namespace ironpulse
