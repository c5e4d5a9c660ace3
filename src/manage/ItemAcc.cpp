/*
 * Fills a client's accessories from table rows by position, and decides from the exercises already
 * bought which accessories are on sale.
 */
#include "manage/ItemAcc.h"

#include <algorithm>

#include "data/PlayerPrefsSave.h"

namespace ironpulse {

bool IsAccessoryOnSale(int levelSale, const std::vector<int>& listExerciseID, EnumGame::Gender gender) {
    if (levelSale == 0 || listExerciseID.empty()) return false;
    const int last = static_cast<int>(listExerciseID.size()) - 1;
    // levelSale counts from 1. With four exercises, 2 picks index 1, while 9 gives 8 and is
    // clamped to the last index, 3.
    const int k = std::clamp(levelSale - 1, 0, last);
    return PlayerPrefsSave::CheckUnlockEx(gender, listExerciseID[static_cast<std::size_t>(k)]);
}

void ConfigureAccessories(std::vector<ItemAcc>& accs, const std::vector<DataItemAcc>& rows,
                          const std::vector<int>& listExerciseID, EnumGame::Gender gender, bool withSale) {
    // Pairing stops at the shorter list, so accessories beyond the last row keep their earlier
    // values.
    const std::size_t n = std::min(accs.size(), rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        ItemAcc& acc = accs[i];
        const DataItemAcc& row = rows[i];
        acc._id = row.idAcc;
        acc._name = row.nameAcc;
        acc._price = row.price;
        if (withSale) acc.isSale = IsAccessoryOnSale(row.levelSale, listExerciseID, gender);
        Parse(row.typeAccessories, acc.typeAccessories);  // an unknown kind leaves it as it was
    }
}

}  // namespace ironpulse
