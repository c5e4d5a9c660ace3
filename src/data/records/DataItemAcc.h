#pragma once
#include <cstdint>
#include <string>

namespace ironpulse {

// One accessory of a client; typeAccessories names a TypeAccessories member.
struct DataItemAcc {
    int32_t idAcc = 0;
    std::string nameAcc;
    std::string typeAccessories;
    int32_t price = 0;
    int32_t levelSale = 0;

    friend bool operator==(const DataItemAcc&, const DataItemAcc&) = default;
};

}  // namespace ironpulse
