#pragma once
// One accessory of a client as the shop shows it: name, price and kind come from the
// client's accessory table each time the shop opens; the icons are scene content.
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "data/records/DataItemAcc.h"

namespace ironpulse {

struct ItemAcc {
    int _id = 0;
    std::string _name;
    int _price = 0;       // the current price (halved while on sale, by the shop's row)
    bool isSale = false;
    std::string spIcon;
    std::string spIconLock;
    EnumGame::TypeAccessories typeAccessories = EnumGame::TypeAccessories::Diamond;
};

// Copies row i of `rows` into accessory i, for the accessories that have a row. With
// `withSale`, an accessory goes on sale when its sale exercise (position levelSale - 1 of
// `listExerciseID`, clamped to the list) is bought by `gender`; levelSale 0 never does.
void ConfigureAccessories(std::vector<ItemAcc>& accs, const std::vector<DataItemAcc>& rows,
                          const std::vector<int>& listExerciseID, EnumGame::Gender gender, bool withSale);

// The sale rule on its own.
bool IsAccessoryOnSale(int levelSale, const std::vector<int>& listExerciseID, EnumGame::Gender gender);

}  // namespace ironpulse
