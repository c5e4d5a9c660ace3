#pragma once
// Puts outfit pieces on and takes them off the character's slots by type and slug.
// Callers check the slot first: a piece goes on only over the bare item, and comes
// off only when it is the one worn.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace ironpulse {

class Equipment;

class ChangeGear : public eng::Behaviour<ChangeGear> {
public:
    eng::Ref<Equipment> equipmentScript;

    void EquipItem(const std::string& itemType, const std::string& slug);
    void UnequipItem(const std::string& itemType, const std::string& slug);

    void Awake() override;
};

}  // namespace ironpulse
