#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ironpulse {

// One achievement: a "#" in the name stands for the current target; one reward per tier.
struct DataItemAchivement {
    int32_t idAchi = 0;
    std::string name;
    std::string typeAchivement;
    std::vector<int32_t> reward;
    std::vector<int32_t> mission;

    friend bool operator==(const DataItemAchivement&, const DataItemAchivement&) = default;
};

}  // namespace ironpulse
