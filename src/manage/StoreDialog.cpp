/*
 * Runs a sheet of two tabs. Opening it goes to the decoration tab, which builds a page per room on
 * the first visit and loads the selected room. After that the carousel leads: Update compares its
 * page with tempIdRomm and calls LoadItemDecoRoom, which shows the room and starts a short wait
 * before its rows are built. The accessory tab fills arItemAcc first and makes its rows from it.
 * Both tabs keep what they built and refresh it on later visits.
 */
#include "manage/StoreDialog.h"

#include <string>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/UIAnimation.h"
#include "data/RemoteFirebase.h"
#include "gym/GameManager.h"
#include "manage/ItemAccessory.h"
#include "manage/ItemRoomDecoration.h"
#include "manage/RoomManager.h"
#include "manage/ShopDialog.h"
#include "manage/ShopHelpers.h"
#include "ui/UIController.h"

namespace ironpulse {

void StoreDialog::Start() { arRoomDecors = RoomManager::ArRoomDecors(); }

void StoreDialog::OnEnable() {
    // The tab opened below builds its pages from this list, so it is filled here when Start has
    // not done so yet.
    if (arRoomDecors.empty()) arRoomDecors = RoomManager::ArRoomDecors();
    // The HUD slides away and the camera frames the room the carousel shows.
    EventDispatcherExtension::PostEvent(this, EventID::OnZoomCam, MessagerCamera{true, false, 0});
    btnDecorationClick();
}

void StoreDialog::OnDisable() {
    // Browsing overwrote currentRoomID in LoadItemDecoRoom, so the selected room is put back
    // before it is shown.
    if (RoomManager* rooms = RoomManager::Instance.get()) {
        rooms->currentRoomID = RoomManager::SelectedRoom();
        rooms->ShowCurrentRoom();
    }
    if (EventDispatcher::HasInstance()) EventDispatcher::Instance()->PostEvent(EventID::OnReloadCloseShop, {});
}

void StoreDialog::MarkTab(bool decorations) {
    if (imgBtnDeco) imgBtnDeco->color = decorations ? tabSelect : tabIdle;
    if (imgBtnAcc) imgBtnAcc->color = decorations ? tabIdle : tabSelect;
}

void StoreDialog::btnDecorationClick() {
    shop::SetActive(decorationPanel, true);
    shop::SetActive(accessoriesPanel, false);
    MarkTab(true);
    InstanceItemRoom();
}

void StoreDialog::InstanceItemRoom() {
    const int selected = RoomManager::SelectedRoom();
    // The flag is set only when both the prefab and its container exist; with either missing, the
    // next visit tries again.
    if (!isInstanceItemRoom && prRoomDeco && tfContenRomdeco) {
        isInstanceItemRoom = true;
        for (const RoomDecors& room : arRoomDecors) {
            auto* page = eng::Instantiate(prRoomDeco.get(), tfContenRomdeco.get());
            page->gameObject()->SetActive(true);
            page->gameObject()->name = "Room" + std::to_string(room.idRoom);
            page->SetInfo(room);
            pages.emplace_back(page);
        }
        if (horizontalScrollSnapRoom) horizontalScrollSnapRoom->UpdateLayout();
    }
    for (const auto& page : pages)
        if (page) page->SetInfo(page->roomDecor);
    if (horizontalScrollSnapRoom) horizontalScrollSnapRoom->GoToScreen(selected);
    // Any non-null text forces the load; its content is not read. Without it, reopening on the
    // room already in tempIdRomm would return early and leave the old rows in place.
    LoadItemDecoRoom(selected, "isStar");
}

// The carousel settled on another page: its room is shown and its decorations listed.
void StoreDialog::Update() {
    if (!horizontalScrollSnapRoom || !decorationPanel || !decorationPanel->activeSelf()) return;
    // Pages passed during a drag are ignored, so a long swipe does not load each room on the way.
    if (horizontalScrollSnapRoom->isDragging()) return;
    const int page = horizontalScrollSnapRoom->CurrentPage();
    if (page != tempIdRomm) LoadItemDecoRoom(page);
}

void StoreDialog::LoadItemDecoRoom(int id, const char* force) {
    if (!force && id == tempIdRomm) return;
    // Also keeps out the negative ids, so tempIdRomm stays a valid index once a room has loaded.
    if (id < 0 || static_cast<std::size_t>(id) >= arRoomDecors.size()) return;
    if (tfContenDeco)
        for (const auto& child : tfContenDeco->children()) eng::Destroy(child.get());
    tempIdRomm = id;
    // With no page built for this id the reference is empty, and the delayed load then stops
    // without listing anything.
    tempRoom = id < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(id)] : eng::Ref<ItemRoomDecoration>();
    const RoomDecors& room = arRoomDecors[static_cast<std::size_t>(id)];
    // The id counts from 0 and the label from 1: id 0 of five rooms reads "1/5".
    shop::SetText(txtNameRoom, room.NameRoom + "  " + std::to_string(id + 1) + "/" + std::to_string(arRoomDecors.size()));
    if (RoomManager* rooms = RoomManager::Instance.get()) {
        rooms->currentRoomID = id;
        rooms->ShowRoom(id);
    }
    StartCoroutine(DelayLoadItemDecor(id));
}

eng::Routine StoreDialog::DelayLoadItemDecor(int id) {
    co_await eng::WaitForSeconds(0.05f);
    // The room may have changed during the wait: if room 1 was loaded and room 2 follows within
    // 0.05 s, the routine for 1 finds tempIdRomm at 2 and leaves the list alone.
    if (id != tempIdRomm || !tempRoom) co_return;
    tempRoom->LoadItemDecorUi(arRoomDecors[static_cast<std::size_t>(id)], tfContenDeco.get());
}

void StoreDialog::OnClickNextRoom() {
    // Only the carousel moves here; Update loads the room once CurrentPage reports it.
    if (horizontalScrollSnapRoom) horizontalScrollSnapRoom->GoToScreen(RoomManager::Wrap(tempIdRomm + 1));
}

void StoreDialog::OnClickPreviousRoom() {
    if (horizontalScrollSnapRoom) horizontalScrollSnapRoom->GoToScreen(RoomManager::Wrap(tempIdRomm - 1));
}

// ---- Accessories --------------------------------------------------------------------------------

void StoreDialog::LoadDataConfigAccessories() {
    GameManager* gm = GameManager::Instance.get();
    // The list is copied into arItemAcc, and the boys' list also serves when there is no
    // GameManager. Without remote data the copy stays as it is.
    arItemAcc = !gm || gm->_isBoy ? arItemAccBoy : arItemAccGirl;
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    if (!data || !gm) return;
    const EnumGame::Gender g = gm->gender();
    ConfigureAccessories(arItemAcc, g == EnumGame::Gender::Female ? data->dataItemAccsGirl : data->dataItemAccsBoy, {},
                         g, false);
}

void StoreDialog::btnAccessoriesClick() {
    shop::SetActive(accessoriesPanel, true);
    shop::SetActive(decorationPanel, false);
    MarkTab(false);
    // Must come before InstanceItemAcc, whose first run makes its rows from arItemAcc.
    LoadDataConfigAccessories();
    InstanceItemAcc();
}

void StoreDialog::InstanceItemAcc() {
    if (isInstanceItemAcc) {
        for (const auto& row : listItemAccessories)
            if (row) row->LoadItemAcc();
        return;
    }
    if (!prAccessories || !tfContenAcc) return;
    isInstanceItemAcc = true;
    GameManager* gm = GameManager::Instance.get();
    const int gender = gm ? static_cast<int>(gm->gender()) : 0;
    for (std::size_t i = 0; i < arItemAcc.size(); ++i) {
        // Skipped by index rather than removed, so the other rows keep their place in arItemAcc as
        // the number in their name.
        if (static_cast<int>(i) == ShopDialog::kUnlistedAccessory) continue;
        auto* row = eng::Instantiate(prAccessories.get(), tfContenAcc.get());
        row->gameObject()->SetActive(true);
        row->gameObject()->name = "ItemAcc" + std::to_string(i);
        row->SetInfo(gender, arItemAcc[i]);
        listItemAccessories.emplace_back(row);
    }
}

void StoreDialog::OnClickClose() {
    if (UIController* ui = UIController::Instance.get(); ui && ui->isShopOpening) return;
    EventDispatcherExtension::PostEvent(this, EventID::OnZoomCam, MessagerCamera{false, false, 0});
    if (dialog) dialog->Hide();
    else gameObject()->SetActive(false);
}

}  // namespace ironpulse
