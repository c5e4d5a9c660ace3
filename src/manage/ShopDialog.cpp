/*
 * Runs the two tabs of the shop over the state kept by RoomManager and ShopActions. The viewed
 * room is RoomManager's currentRoomID, while the selected room comes from the saved choice; the
 * buttons depend on how the two compare. Rows of each tab are built once, on its first opening,
 * and refilled afterwards. Paging therefore runs in a fixed order: ShowViewedRoom changes the room
 * and copies its decorations, then UpdateItemDecors puts them into the rows. Closing restores the
 * selected room, and OnDisable posts the event that ends previews.
 */
#include "manage/ShopDialog.h"

#include <algorithm>
#include <string>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/UIAnimation.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "gym/GameManager.h"
#include "manage/ItemAccessory.h"
#include "manage/ItemDecoration.h"
#include "manage/RoomManager.h"
#include "manage/ShopActions.h"
#include "manage/ShopHelpers.h"
#include "ui/ExerciseList.h"
#include "ui/UIController.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;
using eng::Debug;

namespace {

RoomManager* Rooms() { return RoomManager::Instance.get(); }
// Without a room manager there is no preview, so the selected room counts as the viewed one.
int Viewed() { return Rooms() ? Rooms()->currentRoomID : RoomManager::SelectedRoom(); }

// Returns a copy, so a later change to the manager's records, such as new prices, shows up only
// after the list is taken again.
std::vector<ItemDeco> DecorsOf(int id) {
    RoomManager* rooms = Rooms();
    RoomDecors* room = rooms ? rooms->Room(id) : nullptr;
    return room ? room->itemDecors : std::vector<ItemDeco>{};
}

int PriceOf(int id) {
    RoomManager* rooms = Rooms();
    RoomDecors* room = rooms ? rooms->Room(id) : nullptr;
    return room ? room->priceRoom : 0;
}

// A page of rows from the template, under `content`.
eng::GameObject* NewPage(const eng::Ref<eng::GameObject>& prPage, const eng::Ref<eng::GameObject>& content,
                         const std::string& name) {
    eng::GameObject* page = eng::Instantiate(prPage.get(), content.get());
    page->name = name;
    page->SetActive(true);
    return page;
}

}  // namespace

void ShopDialog::Start() {
    itemDecors = DecorsOf(RoomManager::SelectedRoom());
    started_ = true;
}

void ShopDialog::OnEnable() {
    shop::SetActive(decorationPanel, false);
    shop::SetActive(accessoriesPanel, false);
    // Filled only when empty: a list left by earlier paging is kept.
    if (itemDecors.empty()) itemDecors = DecorsOf(RoomManager::SelectedRoom());
    StartCoroutine(CoOpenAccessories());
    LoadUiButtonRoom();
}

void ShopDialog::OnDisable() {
    // Previews end with the shop: owned decorations only, and what the client wears.
    if (EventDispatcher::HasInstance()) EventDispatcher::Instance()->PostEvent(EventID::OnReloadCloseShop, {});
}

eng::Routine ShopDialog::CoOpenAccessories() {
    co_await eng::WaitForSeconds(0.2f);
    // Goes through the tab's own click handler, so the camera, the prices and the rows are set up
    // just as on a tap.
    btnAccessoriesClick();
}

void ShopDialog::MarkTab(bool decorations) {
    if (imgBtnDeco) imgBtnDeco->color = decorations ? tabSelect : tabIdle;
    if (imgBtnAcc) imgBtnAcc->color = decorations ? tabIdle : tabSelect;
}

// ---- Decorations --------------------------------------------------------------------------------

void ShopDialog::btnDecorationClick() {
    shop::SetActive(decorationPanel, true);
    shop::SetActive(accessoriesPanel, false);
    MarkTab(true);
    EventDispatcherExtension::PostEvent(this, EventID::OnZoomCam, MessagerCamera{true, false, 0});
    // Builds the rows on the first opening only. UpdateItemDecors must follow, as it gives them
    // the viewed room, which may differ from the selected one.
    InstanceItemDecor();
    UpdateItemDecors();
}

void ShopDialog::InstanceItemDecor() {
    if (isInstanceItemRoom || !prDeco || !prPage || !tfContenDeco) return;
    // Set only after the templates were found, so a call that came without them can be repeated.
    isInstanceItemRoom = true;
    shop::SetText(textRoomCost, std::to_string(PriceOf(Viewed())));
    const int selected = RoomManager::SelectedRoom();
    const int count = static_cast<int>(itemDecors.size());
    for (int g = 0; g < 2; ++g) {
        eng::GameObject* page = NewPage(prPage, tfContenDeco, "GroupDecor " + std::to_string(g));
        // Page 0 takes indexes 0 to 2 and page 1 takes 3 to 5. With 4 decorations, page 1 would
        // hold only index 3; from index 6 on there is no row.
        for (int i = kDecorsPerPage * g; i < std::min(kDecorsPerPage * g + kDecorsPerPage, count); ++i) {
            auto* row = eng::Instantiate(prDeco.get(), page);
            row->gameObject()->SetActive(true);
            row->gameObject()->name = "ItemDecor" + std::to_string(i);
            row->SetInfo(selected, itemDecors[static_cast<std::size_t>(i)]);
            listItemDecors.emplace_back(row);
        }
    }
    // The layout is updated last, when both pages and their rows are in place.
    if (horizontalScrollSnapDecor) horizontalScrollSnapDecor->UpdateLayout();
}

void ShopDialog::UpdateItemDecors() {
    LoadUiButtonRoom();
    const int viewed = Viewed();
    // The rows are reused from room to room. The loop stops at the shorter list, and before the
    // tab was first opened there are no rows, so it does nothing.
    for (std::size_t i = 0; i < listItemDecors.size() && i < itemDecors.size(); ++i)
        if (listItemDecors[i]) listItemDecors[i]->SetInfo(viewed, itemDecors[i]);
    shop::SetText(textRoomCost, std::to_string(PriceOf(viewed)));
}

void ShopDialog::LoadUiButtonRoom() {
    const int viewed = Viewed(), selected = RoomManager::SelectedRoom();
    Debug::Log("currentRoomID " + std::to_string(viewed) + " _roomSelect " + std::to_string(selected));
    RoomManager* rooms = Rooms();
    // Indexes start at 0 and the label at 1, so room 0 reads "1/5".
    if (RoomDecors* room = rooms ? rooms->Room(viewed) : nullptr)
        shop::SetText(txtNameRoom, room->NameRoom + "  " + std::to_string(viewed + 1) + "/" +
                                       std::to_string(RoomManager::kRoomCount));
    // Tested before ownership: the selected room shows its mark and neither button.
    if (viewed == selected) {
        shop::SetActive(textSelected, true);
        shop::SetActive(buttonBuyRoom, false);
        shop::SetActive(buttonSelectRoom, false);
    } else {
        const bool owned = Prefs::CheckUnlockRoom(viewed);
        shop::SetActive(textSelected, false);
        shop::SetActive(buttonBuyRoom, !owned);
        shop::SetActive(buttonSelectRoom, owned);
    }
    // The accessory rows are redrawn as well, so a call after a purchase refreshes both tabs.
    for (const auto& row : listItemAccessories)
        if (row) row->LoadItemAcc();
}

void ShopDialog::ShowViewedRoom(int id) {
    if (RoomManager* rooms = Rooms()) {
        // ShowRoom does not set currentRoomID, and Viewed() reads it, so the buttons would
        // describe the previous room without this line.
        rooms->currentRoomID = id;
        rooms->ShowRoom(id);
    }
    // The rows still show the old list until UpdateItemDecors runs.
    itemDecors = DecorsOf(id);
}

void ShopDialog::OnClickNextRoom() {
    // Wrap turns room 5 into room 0, so paging has no end.
    ShowViewedRoom(RoomManager::Wrap(Viewed() + 1));
    UpdateItemDecors();
}

void ShopDialog::OnClickPreviousRoom() {
    ShowViewedRoom(RoomManager::Wrap(Viewed() - 1));
    UpdateItemDecors();
}

void ShopDialog::OnClickBuyRoom() {
    RoomManager* rooms = Rooms();
    RoomDecors* room = rooms ? rooms->Room(Viewed()) : nullptr;
    if (!room) return;
    const PurchaseOutcome outcome = ShopActions::BuyRoom(*room, PurchasePlace::Shop);
    if (outcome != PurchaseOutcome::Bought) shop::ShowRefusal(outcome);
    // Runs after a refusal too. After a purchase the room is owned but not selected, so the buy
    // button gives way to the select button.
    LoadUiButtonRoom();
    // Refills the rows, whose lock depends on the room being owned.
    UpdateItemDecors();
}

void ShopDialog::OnClickSelectRoom() {
    // The result can be ignored because the buttons are redrawn from the saved choice, which a
    // refusal leaves unchanged.
    ShopActions::SelectRoom(Viewed());
    LoadUiButtonRoom();
}

void ShopDialog::OnClickClose() {
    // Done before hiding: the event posted by OnDisable makes RoomManager reload the room then
    // shown, which should be the selected one.
    ShowViewedRoom(RoomManager::SelectedRoom());
    if (UIController* ui = UIController::Instance.get(); ui && ui->isShopOpening) return;
    EventDispatcherExtension::PostEvent(this, EventID::OnZoomCam, MessagerCamera{false, false, 0});
    // Without a UIAnimation the object is simply switched off.
    if (dialog) dialog->Hide();
    else gameObject()->SetActive(false);
}

void ShopDialog::OnClickRooms() {
    UIController* ui = UIController::Instance.get();
    // Without a UI controller there is no carousel to open, so the shop stays.
    if (!ui || ui->isShopOpening) return;
    if (dialog) dialog->Hide();
    else gameObject()->SetActive(false);
    ui->btnRoomsClick();
}

// ---- Accessories --------------------------------------------------------------------------------

void ShopDialog::LoadDataConfigAccessories() {
    GameManager* gm = GameManager::Instance.get();
    const bool boy = !gm || gm->_isBoy;
    // Starts from the scene's own list on each call, so nothing configured earlier is carried
    // over. Without a game manager the boy's list is used.
    arItemAcc = boy ? arItemAccBoy : arItemAccGirl;
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    // Without remote data or a client, the values set in the scene stand.
    if (!data || !gm) return;
    const EnumGame::Gender g = gm->gender();
    const auto& rows = g == EnumGame::Gender::Female ? data->dataItemAccsGirl : data->dataItemAccsBoy;
    if (g != EnumGame::Gender::Female) Debug::Log("dataItemAccsBoy " + std::to_string(rows.size()));
    UIController* ui = UIController::Instance.get();
    static const std::vector<int> none;
    // An empty list takes the place of the exercise ids while there is no exercise list.
    const std::vector<int>& ids = ui && ui->exerciseList ? ui->exerciseList->listExerciseID : none;
    ConfigureAccessories(arItemAcc, rows, ids, g, true);
}

void ShopDialog::btnAccessoriesClick() {
    shop::SetActive(accessoriesPanel, true);
    shop::SetActive(decorationPanel, false);
    MarkTab(false);
    EventDispatcherExtension::PostEvent(this, EventID::OnZoomCam, MessagerCamera{true, true, 0});
    // Must come before InstanceItemAcc, which builds or refreshes the rows from arItemAcc.
    LoadDataConfigAccessories();
    InstanceItemAcc();
}

void ShopDialog::InstanceItemAcc() {
    if (isInstanceItemAcc) {
        // The sale may have started since: the rows take the prices again.
        for (const auto& row : listItemAccessories)
            if (row) {
                // Matched by `_id`, not by position: the unlisted index 2 has no row, so from
                // there on the rows and the list are out of step. Only the sale flag is copied;
                // the rest of the row's record stays.
                for (const ItemAcc& acc : arItemAcc)
                    if (acc._id == row->itemAcc._id) row->itemAcc.isSale = acc.isSale;
                row->LoadItemAcc();
            }
        return;
    }
    if (!prAccessories || !prPage || !tfContenAcc) return;
    isInstanceItemAcc = true;
    GameManager* gm = GameManager::Instance.get();
    const int gender = gm ? static_cast<int>(gm->gender()) : 0;
    const int count = static_cast<int>(arItemAcc.size());
    for (int g = 0; g < 2; ++g) {
        eng::GameObject* page = NewPage(prPage, tfContenAcc, "GroupAcc " + std::to_string(g));
        // Page 0 covers indexes 0 to 3 and page 1 covers 4 to 7; with 7 accessories, page 1 would
        // end at index 6.
        for (int i = kAccsPerPage * g; i < std::min(kAccsPerPage * g + kAccsPerPage, count); ++i) {
            // The skipped index is not made up for, so a full first page has three rows: 0, 1 and
            // 3.
            if (i == kUnlistedAccessory) continue;
            auto* row = eng::Instantiate(prAccessories.get(), page);
            row->gameObject()->SetActive(true);
            row->gameObject()->name = "ItemAcc" + std::to_string(i);
            row->SetInfo(gender, arItemAcc[static_cast<std::size_t>(i)]);
            listItemAccessories.emplace_back(row);
        }
    }
    if (horizontalScrollSnapAcc) horizontalScrollSnapAcc->UpdateLayout();
}

}  // namespace ironpulse
