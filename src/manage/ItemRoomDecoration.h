#pragma once
// One room page of the store's carousel: the room's picture, its price and buy button while
// not owned, its select button once owned, and "SELECTED" or "ACTIVE" under it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "manage/RoomDecors.h"

namespace ironpulse {

class GameManager;
class ItemDecoration;

class ItemRoomDecoration : public eng::Behaviour<ItemRoomDecoration> {
public:
    // The page last marked selected.
    static inline eng::Ref<ItemRoomDecoration> itemRoom;

    eng::Ref<ItemDecoration> prItemDecor;  // decoration row template
    eng::Ref<eng::Text> txtPriceRoom, txtSelect;
    eng::Ref<eng::GameObject> btnBuyRoom, btnSelectRoom;
    eng::Ref<eng::Image> imgIconRoom;
    eng::Ref<GameManager> gameManager;
    RoomDecors roomDecor;
    bool isSelected = false;  // this page carries the "SELECTED" mark

    void SetInfo(const RoomDecors& room);
    void LoadUiButtonRoom();
    void SelectRoom(bool selected);
    void LoadItemDecorUi(const RoomDecors& room, eng::GameObject* list);
    void btnBuyRoomClick();
    void btnSelectRoomClick();
};

}  // namespace ironpulse
