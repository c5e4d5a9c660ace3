#pragma once
#include <cstdint>
#include <string>

namespace ironpulse {

// Texts and diamond price of one kind of item popup.
struct DataItemPopupAds {
    std::string namePopup;
    std::string decriptions;
    std::string txtDecDiamond;
    int32_t diamond = 0;

    friend bool operator==(const DataItemPopupAds&, const DataItemPopupAds&) = default;
};

}  // namespace ironpulse
