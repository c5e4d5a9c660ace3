#pragma once
// One decoration row of the shop (and of the store's room list): its picture, name and
// price, the buy button or the owned mark, and a lock over it while its room is not owned.
// A tap on the row shows the decoration in the room, owned or not.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "manage/RoomDecors.h"

namespace ironpulse {

class GameManager;

class ItemDecoration : public eng::Behaviour<ItemDecoration> {
public:
    eng::Ref<eng::Text> _txtName, _txtPrice;
    eng::Ref<eng::Image> _icon;
    eng::Ref<eng::GameObject> _btnBuy, _active, btnLock;
    eng::Ref<eng::Button> rowButton;  // the tap on the row
    ItemDeco itemDeco;
    eng::Ref<GameManager> gameManager;
    int idRoom = 0;

    void SetInfo(int idRoom, const ItemDeco& deco);
    void LoadItemDeco();
    void btnBuyClick();
    void OnItemClick();
    void OnClickLock();

private:
    eng::Routine CoCoolDown();
};

}  // namespace ironpulse
