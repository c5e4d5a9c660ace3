/*
 * Keeps two lists in step by slot number: equippedItems says which item a slot holds, and
 * wornObjects has the object stitched onto the avatar for it. InitializeEquipptedItemsList must
 * run first, as it sizes both lists and fills the slots with bare items. AddEquipment replaces
 * only the object and leaves the item record to its caller, whereas RemoveEquipment resets both.
 */
#include "manage/Equipment.h"

#include "engine/Log.h"
#include "engine/SkinnedBody.h"

namespace ironpulse {

int Equipment::SlotOfType(std::string_view itemType) {
    for (int i = 0; i < kOutfitSlotCount; ++i)
        if (itemType == kOutfitSlots[i].ItemType) return i;
    return -1;
}

// Searches the items now held, unlike SlotOfType, which reads the fixed table. It finds a slot
// only while the item there carries the slot's type, so before the bare items are filled in it
// returns -1.
int Equipment::FindSlotByType(std::string_view itemType) const {
    for (std::size_t i = 0; i < equippedItems.size(); ++i)
        if (equippedItems[i].ItemType == itemType) return static_cast<int>(i);
    return -1;
}

eng::GameObject* Equipment::WornObject(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= wornObjects.size()) return nullptr;
    return wornObjects[static_cast<std::size_t>(slot)].get();
}

void Equipment::Awake() {
    if (!avatar) avatar = gameObject();
}

void Equipment::InitializeEquipptedItemsList() {
    totalEquipmentSlots = kOutfitSlotCount;
    for (auto& w : wornObjects)
        if (w) eng::Destroy(w.get());
    equippedItems.assign(static_cast<std::size_t>(totalEquipmentSlots), Item{});
    wornObjects.assign(static_cast<std::size_t>(totalEquipmentSlots), nullptr);
    ItemDatabase* db = ItemDatabase::instance.get();
    if (!db) {
        eng::Debug::LogError("Equipment: no item database to take the bare items from");
        return;
    }
    for (int i = 0; i < totalEquipmentSlots; ++i) {
        Item& slot = equippedItems[static_cast<std::size_t>(i)];
        if (slot.ItemID != -1) continue;
        // Bare items are filed under their slot number, so id 2 gives bald_head for the Hair slot.
        if (const Item* bare = db->FetchItemByID(i)) slot = *bare;
    }
}

void Equipment::AddEquipment(const Item& item) {
    const int slot = SlotOfType(item.ItemType);
    if (slot < 0 || static_cast<std::size_t>(slot) >= wornObjects.size()) return;
    eng::Ref<eng::GameObject>& worn = wornObjects[static_cast<std::size_t>(slot)];
    if (worn) eng::Destroy(worn.get());
    // Cleared before the checks below, so a piece that can't be stitched leaves the slot without
    // an object rather than with the old one.
    worn = nullptr;
    if (!item.ItemPrefab || !avatar) return;
    eng::GameObject* instance = eng::Instantiate(item.ItemPrefab.get());
    eng::GameObject* stitched = stitcher_.Stitch(instance, avatar.get());
    // The instance is only the source for the stitcher; the avatar keeps the stitched result, so
    // the instance goes whether or not stitching worked.
    eng::Destroy(instance);
    if (!stitched) return;
    stitched->name = item.Slug;
    stitched->layer = kWornLayer;
    for (auto* piece : stitched->GetComponentsInChildren<eng::SkinnedPiece>(true)) {
        piece->updateWhenOffscreen = true;
        // The flag is read while a piece is being stitched; changing it later doesn't recolour
        // pieces already worn.
        if (isBlackMaterial) piece->material = mat_Black;
    }
    worn = stitched;
}

void Equipment::RemoveEquipment(const Item& item) {
    const int slot = FindSlotByType(item.ItemType);
    if (slot < 0) return;
    eng::Ref<eng::GameObject>& worn = wornObjects[static_cast<std::size_t>(slot)];
    if (worn) eng::Destroy(worn.get());
    worn = nullptr;
    ItemDatabase* db = ItemDatabase::instance.get();
    // Falls back to an empty placeholder without a database; that has no type, so FindSlotByType
    // no longer finds this slot.
    const Item* bare = db ? db->FetchItemByID(slot) : nullptr;
    equippedItems[static_cast<std::size_t>(slot)] = bare ? *bare : Item{};
}

}  // namespace ironpulse
