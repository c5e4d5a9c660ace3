#pragma once
#include <cstdint>

namespace ironpulse {

// The player's fight stats at one character level; the row index is the level.
struct DataCharFight {
    int32_t charLevel = 0;
    int32_t charPower = 0;
    int32_t charHealth = 0;

    friend bool operator==(const DataCharFight&, const DataCharFight&) = default;
};

}  // namespace ironpulse
