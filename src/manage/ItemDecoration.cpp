/*
 * Shows one decoration of a room with its price and owned state, and handles buying it or looking
 * at it. A purchase attempt, refused or not, ends in a redraw from the saved ownership, while a
 * tap on the row only posts the decoration's id for listeners to act on.
 */
#include "manage/ItemDecoration.h"

#include <string>

#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "manage/RoomManager.h"
#include "manage/ShopHelpers.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

void ItemDecoration::SetInfo(int room, const ItemDeco& deco) {
    idRoom = room;
    itemDeco = deco;
    shop::SetText(_txtName, deco._name);
    shop::SetText(_txtPrice, std::to_string(deco._price));
    shop::SetSprite(_icon, deco.spIcon);
    LoadItemDeco();
}

void ItemDecoration::LoadItemDeco() {
    const bool owned = Prefs::CheckUnlockDeco(idRoom, itemDeco._id);
    shop::SetActive(_active, owned);
    shop::SetActive(_btnBuy, !owned);
    // Posted on every redraw of an owned row, the first one from SetInfo included, so listeners
    // must cope with repeats.
    if (owned) EventDispatcherExtension::PostEvent(this, EventID::OnLoadItemDeco);
    // The lock follows the room on view, falling back to the row's own room when there is no
    // RoomManager.
    const int viewed = RoomManager::Instance ? RoomManager::Instance->currentRoomID : idRoom;
    shop::SetActive(btnLock, !Prefs::CheckUnlockRoom(viewed));
}

void ItemDecoration::btnBuyClick() {
    const PurchaseOutcome outcome = ShopActions::BuyDecoration(idRoom, itemDeco);
    if (outcome != PurchaseOutcome::Bought) shop::ShowRefusal(outcome);
    LoadItemDeco();
}

// A look at the decoration in the room; the row rests a second so taps do not pile up.
void ItemDecoration::OnItemClick() {
    if (rowButton && !rowButton->interactable) return;
    StartCoroutine(CoCoolDown());
    EventDispatcherExtension::PostEvent(this, EventID::OnShowItemDeco, itemDeco._id);
}

eng::Routine ItemDecoration::CoCoolDown() {
    if (rowButton) rowButton->interactable = false;
    co_await eng::WaitForSeconds(1);
    if (rowButton) rowButton->interactable = true;
}

void ItemDecoration::OnClickLock() { shop::ShowNotice("You need buy this room first"); }

}  // namespace ironpulse
