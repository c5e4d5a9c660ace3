#pragma once
// The five rooms of the gym and the decorations each one holds, as set in the scene on the
// room manager. Prices come from the remote room table when it has them.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ironpulse {

// One decoration of a room; `_id` is its index within the room.
struct ItemDeco {
    int _id = 0;
    std::string _name;
    std::string spIcon;
    int _price = 0;
    eng::Ref<eng::GameObject> objDecor;  // may be unset: such a decoration is never shown
    float rotateView = 0;                // camera yaw from which it is best seen
    eng::Ref<eng::GameObject> effItem;   // unused
};

// One room; `idRoom` is its index in the room manager's array.
struct RoomDecors {
    int idRoom = 0;
    std::string spIconRoom;
    int levelUnlock = 0;  // unused
    std::string NameRoom;
    int priceRoom = 0;
    std::vector<ItemDeco> itemDecors;
};

}  // namespace ironpulse
