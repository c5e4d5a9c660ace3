#pragma once
// The shop: a sheet over the lower part of the gym with two tabs. The decoration tab pages
// through the five rooms (each shown in the gym as a preview), buys and selects them, and
// lists the viewed room's six decorations in two pages of three; the accessory tab lists the
// client's accessories in two pages (index 2 never), half price once on sale. Closing it
// brings back the selected room with what is owned and what the client wears.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ScrollSnap.h"
#include "engine/UI.h"
#include "manage/ItemAcc.h"
#include "manage/RoomDecors.h"

namespace ironpulse {

class ItemAccessory;
class ItemDecoration;
class UIAnimation;

class ShopDialog : public eng::Behaviour<ShopDialog> {
public:
    static constexpr int kDecorsPerPage = 3;
    static constexpr int kAccsPerPage = 4;
    static constexpr int kUnlistedAccessory = 2;  // never listed

    // ---- Decoration half ----
    eng::Ref<eng::GameObject> decorationPanel;
    eng::Ref<ItemDecoration> prDeco;          // row template
    eng::Ref<eng::GameObject> tfContenDeco;   // pages of rows
    eng::Ref<eng::GameObject> prPage;         // page template
    eng::Ref<eng::HorizontalScrollSnap> horizontalScrollSnapDecor;
    eng::Ref<eng::GameObject> buttonBuyRoom, buttonSelectRoom, textSelected;
    eng::Ref<eng::Text> textRoomCost, txtNameRoom;
    std::vector<ItemDeco> itemDecors;  // the viewed room's
    std::vector<eng::Ref<ItemDecoration>> listItemDecors;
    bool isInstanceItemRoom = false;

    // ---- Accessory half ----
    eng::Ref<eng::GameObject> accessoriesPanel;
    eng::Ref<ItemAccessory> prAccessories;
    eng::Ref<eng::GameObject> tfContenAcc;
    eng::Ref<eng::HorizontalScrollSnap> horizontalScrollSnapAcc;
    std::vector<ItemAcc> arItemAccBoy, arItemAccGirl;
    std::vector<ItemAcc> arItemAcc;  // the current client's
    std::vector<eng::Ref<ItemAccessory>> listItemAccessories;
    bool isInstanceItemAcc = false;

    // ---- The dialog ----
    eng::Ref<UIAnimation> dialog;        // shows and hides the sheet
    eng::Ref<eng::Image> imgBtnDeco, imgBtnAcc;  // the tab buttons
    eng::Color tabSelect = eng::Color::Hex(0xFF9A1F), tabIdle = eng::Color::Hex(0x2E3770);

    void btnDecorationClick();
    void InstanceItemDecor();
    void UpdateItemDecors();
    void LoadUiButtonRoom();
    void OnClickNextRoom();
    void OnClickPreviousRoom();
    void OnClickBuyRoom();
    void OnClickSelectRoom();
    void OnClickClose();
    // The rooms' carousel instead of the shop.
    void OnClickRooms();

    void btnAccessoriesClick();
    void InstanceItemAcc();
    void LoadDataConfigAccessories();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine CoOpenAccessories();
    void ShowViewedRoom(int id);
    void MarkTab(bool decorations);
    bool started_ = false;
};

}  // namespace ironpulse
