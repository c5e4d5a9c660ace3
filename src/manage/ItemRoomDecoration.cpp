/*
 * Fills one room page and keeps its buttons in step with what is owned and selected. Both clicks
 * go through ShopActions, which checks and saves, and the page then redraws from the saved state.
 * The pages share the static itemRoom, through which a newly selected page takes the mark off the
 * previous one.
 */
#include "manage/ItemRoomDecoration.h"

#include <string>

#include "data/PlayerPrefsSave.h"
#include "manage/ItemDecoration.h"
#include "manage/RoomManager.h"
#include "manage/ShopActions.h"
#include "manage/ShopHelpers.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

// The record is stored first because LoadUiButtonRoom and the clicks read its idRoom.
void ItemRoomDecoration::SetInfo(const RoomDecors& room) {
    roomDecor = room;
    shop::SetSprite(imgIconRoom, room.spIconRoom);
    shop::SetText(txtPriceRoom, std::to_string(room.priceRoom));
    LoadUiButtonRoom();
    SelectRoom(room.idRoom == RoomManager::SelectedRoom());
}

// Not owned: its price. Owned: SELECT, or on the selected room the "SELECTED" mark in the
// button's place (a button there would do nothing).
void ItemRoomDecoration::LoadUiButtonRoom() {
    const bool owned = Prefs::CheckUnlockRoom(roomDecor.idRoom);
    shop::SetActive(btnBuyRoom, !owned);
    shop::SetActive(btnSelectRoom, owned && !isSelected);
    if (txtSelect) shop::SetActive(eng::Ref<eng::GameObject>(txtSelect->gameObject()), owned && isSelected);
}

void ItemRoomDecoration::SelectRoom(bool selected) {
    isSelected = selected;
    if (!selected) {
        shop::SetText(txtSelect, "ACTIVE");
        LoadUiButtonRoom();
        return;
    }
    // The old page takes the branch above, so this goes one level deep. The test against this
    // keeps a page selected twice from unmarking itself.
    if (itemRoom && itemRoom.get() != this) itemRoom->SelectRoom(false);
    shop::SetText(txtSelect, "SELECTED");
    itemRoom = this;
    LoadUiButtonRoom();
}

void ItemRoomDecoration::LoadItemDecorUi(const RoomDecors& room, eng::GameObject* list) {
    if (!prItemDecor || !list) return;
    for (const ItemDeco& deco : room.itemDecors) {
        auto* row = eng::Instantiate(prItemDecor.get(), list);
        row->gameObject()->SetActive(true);
        row->gameObject()->name = "ItemDecor" + std::to_string(deco._id);
        row->SetInfo(room.idRoom, deco);
    }
}

void ItemRoomDecoration::btnBuyRoomClick() {
    const PurchaseOutcome outcome = ShopActions::BuyRoom(roomDecor, PurchasePlace::Store);
    if (outcome != PurchaseOutcome::Bought) {
        shop::ShowRefusal(outcome);
        return;
    }
    // BuyRoom saves the ownership but selects nothing. SelectRoom refuses a room that is not
    // owned, so this has to follow the purchase.
    btnSelectRoomClick();
}

// The page says "SELECTED": the room becomes the gym's room too.
void ItemRoomDecoration::btnSelectRoomClick() {
    if (!ShopActions::SelectRoom(roomDecor.idRoom)) return;
    SelectRoom(true);
    LoadUiButtonRoom();
}

}  // namespace ironpulse
