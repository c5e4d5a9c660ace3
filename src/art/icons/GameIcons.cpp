#include "art/icons/GameIcons.h"

namespace ironpulse::art {

void AddGameIcons(eng::PictureLibrary& library) {
    AddInterfaceIcons(library);
    AddEquipmentIcons(library);
}

}  // namespace ironpulse::art
