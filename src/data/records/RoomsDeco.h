#pragma once
#include <cstdint>
#include <vector>

namespace ironpulse {

struct DataItemDecoration {
    int32_t idDeco = 0;
    int32_t priceDeco = 0;

    friend bool operator==(const DataItemDecoration&, const DataItemDecoration&) = default;
};

// Diamond prices of one room and of its decorations, in the room's decoration order.
struct RoomsDeco {
    int32_t idRoom = 0;
    int32_t priceRoom = 0;
    std::vector<DataItemDecoration> itemDecorations;

    friend bool operator==(const RoomsDeco&, const RoomsDeco&) = default;
};

}  // namespace ironpulse
