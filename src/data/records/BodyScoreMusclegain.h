#pragma once
#include <cstdint>

namespace ironpulse {

// The boy's body scores at one level.
struct BodyScoreMusclegain {
    int32_t Arm_score = 0;
    int32_t Leg_score = 0;
    int32_t CHEST_ABS_score = 0;
    float Body_Weight = 0;

    friend bool operator==(const BodyScoreMusclegain&, const BodyScoreMusclegain&) = default;
};

}  // namespace ironpulse
