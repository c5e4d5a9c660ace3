#pragma once
// The nine outfit slots of a character and the pieces worn in them, each stitched
// onto the avatar as its own object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "manage/ItemDatabase.h"

namespace ironpulse {

class Equipment : public eng::Behaviour<Equipment> {
public:
    // Render layer of worn pieces.
    static constexpr int kWornLayer = 8;

    eng::Ref<eng::GameObject> avatar;
    std::vector<Item> equippedItems;
    std::vector<eng::Ref<eng::GameObject>> wornObjects;  // per slot, the stitched copy or none
    bool isBlackMaterial = false;
    std::string mat_Black = "Black";
    int totalEquipmentSlots = 9;

    void InitializeEquipptedItemsList();
    void AddEquipment(const Item& item);
    void RemoveEquipment(const Item& item);

    // Slot of an item type (0..8), or -1.
    static int SlotOfType(std::string_view itemType);
    // First slot whose item has that type, or -1.
    int FindSlotByType(std::string_view itemType) const;
    eng::GameObject* WornObject(int slot) const;

    void Awake() override;

private:
    eng::SkinnedMeshStitcher stitcher_;
};

}  // namespace ironpulse
