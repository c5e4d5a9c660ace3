#pragma once
#include <cstdint>
#include <string>

namespace ironpulse {

// One slot of the daily calendar; typeDay names a TypeRewardDay member.
struct DataItemDaily {
    int32_t day = 0;
    double reward = 0;
    std::string typeDay;
    int32_t rewardDiamond = 0;

    friend bool operator==(const DataItemDaily&, const DataItemDaily&) = default;
};

}  // namespace ironpulse
