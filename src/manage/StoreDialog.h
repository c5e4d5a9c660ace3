#pragma once
// The rooms' store: a sheet with a carousel of the five rooms (swipe or arrows) over the
// list of the shown room's decorations, and a tab of the client's accessories. The room in
// view is shown in the gym above the sheet; closing brings the selected room back.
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

class ItemAccessories;
class ItemRoomDecoration;
class UIAnimation;

class StoreDialog : public eng::Behaviour<StoreDialog> {
public:
    eng::Ref<eng::GameObject> decorationPanel, accessoriesPanel;
    eng::Ref<eng::Image> imgBtnDeco, imgBtnAcc;
    eng::Color tabSelect = eng::Color::Hex(0xFF9A1F), tabIdle = eng::Color::Hex(0x2E3770);
    eng::Ref<ItemRoomDecoration> prRoomDeco;
    eng::Ref<eng::GameObject> tfContenRomdeco;
    eng::Ref<eng::HorizontalScrollSnap> horizontalScrollSnapRoom;
    eng::Ref<eng::GameObject> tfContenDeco;
    eng::Ref<eng::Text> txtNameRoom;
    std::vector<RoomDecors> arRoomDecors;
    int tempIdRomm = -1;
    eng::Ref<ItemRoomDecoration> tempRoom;
    std::vector<eng::Ref<ItemRoomDecoration>> pages;
    bool isInstanceItemRoom = false;

    eng::Ref<ItemAccessories> prAccessories;
    eng::Ref<eng::GameObject> tfContenAcc;
    std::vector<ItemAcc> arItemAccBoy, arItemAccGirl, arItemAcc;
    std::vector<eng::Ref<ItemAccessories>> listItemAccessories;
    bool isInstanceItemAcc = false;

    eng::Ref<UIAnimation> dialog;

    void btnDecorationClick();
    void InstanceItemRoom();
    void LoadItemDecoRoom(int id, const char* force = nullptr);
    void btnAccessoriesClick();
    void InstanceItemAcc();
    void LoadDataConfigAccessories();
    void OnClickNextRoom();
    void OnClickPreviousRoom();
    void OnClickClose();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Routine DelayLoadItemDecor(int id);
    void MarkTab(bool decorations);
};

}  // namespace ironpulse
