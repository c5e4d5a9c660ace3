/*
 * Fills the picture library by running the four icon groups in turn.
 */
#include "art/icons/GameIcons.h"

namespace ironpulse::art {

void AddGameIcons(eng::PictureLibrary& library) {
    AddInterfaceIcons(library);
    AddEquipmentIcons(library);
    AddExerciseIcons(library);
    AddShopIcons(library);
}

}  // namespace ironpulse::art
