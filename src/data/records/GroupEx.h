#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ironpulse {

// One exercise of a group: which exercise of the character, its shown name and price factor.
struct OderEx {
    int32_t idEx = 0;
    std::string nameEx;
    double costEx = 0;

    friend bool operator==(const OderEx&, const OderEx&) = default;
};

struct GroupEx {
    int32_t idGroup = 0;
    std::vector<OderEx> listGroup;

    friend bool operator==(const GroupEx&, const GroupEx&) = default;
};

}  // namespace ironpulse
