/*
 * Picks the text and diamond price of a refill popup from how low its bar is, and refreshes the
 * diamond button's lock overlay on each update.
 */
#include "ui/RefillPopup.h"

#include "data/PlayerPrefsSave.h"
#include "gym/GameManager.h"
#include "gym/Util.h"

namespace ironpulse {

int RefillPopup::Diamonds() {
    const GameManager* gm = GameManager::Instance.get();
    return gm ? PlayerPrefsSave::GetDiamondCurent(gm->gender()) : 0;
}

void RefillPopup::FillIn(float f, const std::string& textFull, int priceFull, const std::string& textLow,
                         int priceLow) {
    const bool low = f <= 0.2f;
    currentCostDiamond = low ? priceLow : priceFull;
    if (textDescription) textDescription->text = low ? textLow : textFull;
    if (textCost) textCost->text = Util::Convert(currentCostDiamond);
}

void RefillPopup::Update() {
    if (eng::GameObject* lock = lockOverlay()) {
        // Having exactly the price is enough: 50 diamonds against a cost of 50 hide the overlay.
        const bool shown = Diamonds() < currentCostDiamond;
        if (lock->activeSelf() != shown) lock->SetActive(shown);
    }
}

}  // namespace ironpulse
