#pragma once
// The accessory rows of the shop (ItemAccessory, with the sale) and of the store
// (ItemAccessories, plain prices). Both show the name, the icon, a lock while not owned and
// one button: buy while not owned, then put on ("EQUIP") or take off ("EQUIPPED").
#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "manage/ItemAcc.h"
#include "manage/ShopActions.h"

namespace ironpulse {

// What both rows have: the fields and the owned or not-owned look.
class AccessoryRow : public eng::Component {
public:
    eng::Ref<eng::Text> _txtName, _txtPrice, _txtEquip;
    eng::Ref<eng::Image> _icon, _iconLock;
    eng::Ref<eng::GameObject> _lock, btnEquip, btnBuy, btnClaimAds;
    ItemAcc itemAcc;
    int gender = 0;

    bool Owned() const;
    bool Worn() const;

protected:
    void ShowInfo(const ItemAcc& acc, int gender);
    // Owned: the equip button with its word; not owned: the button of the accessory's kind.
    void ShowButtons();
    EnumGame::Gender Gender() const { return static_cast<EnumGame::Gender>(gender); }
};

class ItemAccessory : public eng::Behaviour<ItemAccessory, AccessoryRow> {
public:
    eng::Ref<eng::Text> txtPriceSale;  // the full price, crossed out while on sale
    eng::Ref<eng::GameObject> goSale;
    int priceBase = 0;
    bool isEquip = false;  // worn or tried on; lives as long as the row

    void SetInfo(int gender, const ItemAcc& acc);
    void LoadItemAcc();
    void UseItemAcc();
    void btnBuyAccClick();
    void OnItemClick() { UseItemAcc(); }
    void btnClaimAdsAccClick() {}
};

class ItemAccessories : public eng::Behaviour<ItemAccessories, AccessoryRow> {
public:
    void SetInfo(int gender, const ItemAcc& acc);
    void LoadItemAcc();
    void UseItemAcc();
    void btnBuyAccClick();
    void btnEquipAccClick() { UseItemAcc(); }
    void btnClaimAdsAccClick() {}
};

}  // namespace ironpulse
