#pragma once
#include <cstdint>
#include <string>

namespace ironpulse {

// One rung of the fight ladder; the look ids are 1-based.
struct DataOpponent {
    int32_t opponentID = 0;
    int32_t leagueID = 0;
    std::string leagueName;
    int32_t matchID = 0;
    std::string oppName;
    int32_t oppHealth = 0;
    int32_t oppPower = 0;
    int32_t levelUnlock = 0;
    int32_t hairID = 0;
    int32_t skinID = 0;
    int32_t beardID = 0;

    friend bool operator==(const DataOpponent&, const DataOpponent&) = default;
};

}  // namespace ironpulse
