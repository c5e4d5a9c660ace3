#pragma once
#include <cstdint>

namespace ironpulse {

// One upgrade level of an exercise type; the row index is the level.
struct DataIdle {
    int32_t Level = 0;
    double Weight_cost = 0;
    double Speed_cost = 0;
    float Speed = 0;
    float Final_Income = 0;
    float Income_per_sec = 0;

    friend bool operator==(const DataIdle&, const DataIdle&) = default;
};

}  // namespace ironpulse
