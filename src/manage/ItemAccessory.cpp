/*
 * Draws an accessory row and turns its clicks into purchases and wear changes, for the shop and
 * for the store. Both rows first copy the accessory in with the buttons hidden, then choose what
 * to show from the saved ownership. Clicks go through ShopActions, and the row is redrawn from the
 * saved state afterwards. The shop's row also keeps its own worn-or-tried flag and a sale price
 * worked out from an untouched base price.
 */
#include "manage/ItemAccessory.h"

#include "data/PlayerPrefsSave.h"
#include "gym/Util.h"
#include "manage/ShopHelpers.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;
using EnumGame::TypeAccessories;

bool AccessoryRow::Owned() const { return Prefs::CheckUnlockAcc(Gender(), itemAcc._id); }
bool AccessoryRow::Worn() const { return Prefs::GetEquipItemAcc(Gender(), itemAcc._id); }

void AccessoryRow::ShowInfo(const ItemAcc& acc, int g) {
    itemAcc = acc;
    gender = g;
    shop::SetText(_txtName, acc._name);
    shop::SetSprite(_icon, acc.spIcon);
    shop::SetSprite(_iconLock, acc.spIconLock);
    // All three buttons start hidden. Both SetInfo methods go on to LoadItemAcc, whose ShowButtons
    // call turns on the one that applies.
    shop::SetActive(btnBuy, false);
    shop::SetActive(btnEquip, false);
    shop::SetActive(btnClaimAds, false);
}

void AccessoryRow::ShowButtons() {
    if (Owned()) {
        shop::SetActive(_lock, false);
        shop::SetActive(btnBuy, false);
        shop::SetActive(btnClaimAds, false);
        shop::SetActive(btnEquip, true);
        shop::SetText(_txtEquip, Worn() ? "EQUIPPED" : "EQUIP");
        return;
    }
    shop::SetActive(_lock, true);
    // Nothing grants an accessory for a video yet, so that kind offers no button rather
    // than one that does nothing; a mission accessory can be tried on.
    shop::SetActive(btnBuy, itemAcc.typeAccessories == TypeAccessories::Diamond);
    shop::SetActive(btnClaimAds, false);
    shop::SetActive(btnEquip, itemAcc.typeAccessories == TypeAccessories::Mission);
    shop::SetText(_txtEquip, "EQUIP");
}

// ---- The shop's row ------------------------------------------------------------------------------

void ItemAccessory::SetInfo(int g, const ItemAcc& acc) {
    ShowInfo(acc, g);
    // Kept apart from itemAcc._price, which LoadItemAcc overwrites. Halving from this copy keeps
    // repeated redraws from halving the price again.
    priceBase = acc._price;
    LoadItemAcc();
}

void ItemAccessory::LoadItemAcc() {
    // Integer division drops the half: a base of 75 on sale becomes 37. btnBuyAccClick hands this
    // same itemAcc to BuyAccessory, so the reduced price travels with the purchase.
    itemAcc._price = itemAcc.isSale ? priceBase / 2 : priceBase;
    shop::SetText(txtPriceSale, Util::Convert(priceBase));
    shop::SetText(_txtPrice, Util::Convert(itemAcc._price));
    shop::SetActive(goSale, itemAcc.isSale);
    if (txtPriceSale) shop::SetActive(eng::Ref<eng::GameObject>(txtPriceSale->gameObject()), itemAcc.isSale);
    // Ownership overrides the sale look set just above, so an owned accessory shows neither the
    // badge nor the full price even while isSale is true.
    if (Owned()) {
        shop::SetActive(goSale, false);
        if (txtPriceSale) shop::SetActive(eng::Ref<eng::GameObject>(txtPriceSale->gameObject()), false);
        if (Worn()) isEquip = true;
    }
    ShowButtons();
    if (Owned()) shop::SetText(_txtEquip, Worn() ? "EQUIPPED" : "EQUIP");
}

// Puts it on or takes it off; an accessory not owned is only tried on until the shop closes.
void ItemAccessory::UseItemAcc() {
    isEquip = !isEquip;
    ShopActions::WearAccessory(itemAcc._id, isEquip);
    LoadItemAcc();
}

void ItemAccessory::btnBuyAccClick() {
    const PurchaseOutcome outcome = ShopActions::BuyAccessory(itemAcc, !isEquip, PurchasePlace::Shop);
    // A refusal returns before the flag flips, so isEquip and the row stay as they were.
    if (outcome != PurchaseOutcome::Bought) {
        shop::ShowRefusal(outcome);
        return;
    }
    isEquip = !isEquip;
    LoadItemAcc();
}

// ---- The store's row -----------------------------------------------------------------------------

void ItemAccessories::SetInfo(int g, const ItemAcc& acc) {
    ShowInfo(acc, g);
    shop::SetText(_txtPrice, std::to_string(acc._price));
    LoadItemAcc();
}

void ItemAccessories::LoadItemAcc() { ShowButtons(); }

void ItemAccessories::UseItemAcc() {
    // This row keeps no flag of its own. Only an accessory both owned and worn is taken off; in
    // the other cases the call asks to put it on.
    ShopActions::WearAccessory(itemAcc._id, !(Owned() && Worn()));
    LoadItemAcc();
}

void ItemAccessories::btnBuyAccClick() {
    const PurchaseOutcome outcome = ShopActions::BuyAccessory(itemAcc, true, PurchasePlace::Store);
    if (outcome != PurchaseOutcome::Bought) shop::ShowRefusal(outcome);
    LoadItemAcc();
}

}  // namespace ironpulse
