#pragma once
#include <cstdint>
#include <vector>

namespace ironpulse {

// One weight milestone; level is a 1-based character level.
struct DataWeight {
    int32_t level = 0;
    float weight = 0;
    int32_t rewardID = 0;

    friend bool operator==(const DataWeight&, const DataWeight&) = default;
};

struct DataCharacterWeight {
    int32_t idCharacter = 0;
    std::vector<DataWeight> dataWeights;

    friend bool operator==(const DataCharacterWeight&, const DataCharacterWeight&) = default;
};

}  // namespace ironpulse
