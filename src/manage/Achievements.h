#pragma once
// The achievements' rules, apart from any dialog: each achievement is a running counter with
// a ladder of thresholds; reaching the threshold of the current level lets the player claim its
// diamonds once, and the next, higher threshold then applies to the same counter.
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "data/records/DataItemAchivement.h"

namespace ironpulse {

// One achievement as the game uses it, from a row of the achievement table.
struct ItemAchi {
    int idChi = 0;
    std::string name;    // "#" stands for the current threshold
    std::string spIcon;  // sprite name
    EnumGame::TypeAchivement typeAchivement = EnumGame::TypeAchivement::Money;
    std::vector<int> reward;   // diamonds per level
    std::vector<int> mission;  // threshold per level
};

// What a row shows, worked out from the saved progress.
struct AchievementView {
    int level = 0;       // the saved level, kept inside the ladder
    int threshold = 1;   // of that level
    int reward = 0;      // diamonds of that level
    double progress = 0; // the saved counter
    bool finished = false;
    float fill = 0;      // 1 when finished, else progress / threshold (may be negative)
    bool claimable = false;
    std::string name;     // "#" replaced by the threshold
    std::string mission;  // "12/100"
};

class Achievements {
public:
    Achievements() = delete;

    // One ItemAchi per usable row, in table order; `icons` by TypeAchivement value.
    // Rows without levels, with fewer thresholds than rewards or a kind that names no member
    // are left out with a log line naming the table (the loader refuses such tables already).
    static std::vector<ItemAchi> Build(const std::vector<DataItemAchivement>& rows, const std::vector<std::string>& icons);
    static AchievementView ViewOf(const ItemAchi& item);
    // ViewOf(item).claimable without the texts (the badge asks at every count).
    static bool IsClaimable(const ItemAchi& item);
    // Adds `values` to the counter of achievement `id` (a 32-bit count, kept in range).
    static void AddProgress(int id, int values);
    // Pays the current level's diamonds once it is claimable and moves to the next level (the
    // last level marks the achievement finished), in one store batch; posts OnUpDateAchive
    // with nothing added so every row and the badge look again. False when not claimable or
    // there is no game manager to pay through.
    static bool Claim(const ItemAchi& item);
};

}  // namespace ironpulse
