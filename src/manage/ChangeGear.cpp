/*
 * Swaps the piece of one slot at a time: EquipItem looks the slug up in ItemDatabase, records the
 * item in Equipment and has it stitched on, while UnequipItem has Equipment put the bare item
 * back. Awake must run before either, because it finds the Equipment and fills its slots, and
 * ItemDatabase must be awake by then to supply the bare items.
 */
#include "manage/ChangeGear.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "manage/Equipment.h"
#include "manage/ItemDatabase.h"

namespace ironpulse {

void ChangeGear::Awake() {
    equipmentScript = GetComponent<Equipment>();
    if (!equipmentScript) {
        eng::Debug::LogError("ChangeGear: no Equipment on '" + gameObject()->name + "'");
        return;
    }
    equipmentScript->InitializeEquipptedItemsList();
}

void ChangeGear::EquipItem(const std::string& itemType, const std::string& slug) {
    Equipment* eq = equipmentScript.get();
    if (!eq) return;
    const int slot = eq->FindSlotByType(itemType);
    if (slot < 0) return;
    ItemDatabase* db = ItemDatabase::instance.get();
    const Item* item = db ? db->FetchItemBySlug(slug) : nullptr;
    // An unknown slug or a piece whose object never loaded leaves the slot as it is.
    if (!item || !item->ItemPrefab) {
        eng::Debug::LogError("ChangeGear: no outfit piece '" + slug + "' to put on");
        return;
    }
    const Item copy = *item;
    // AddEquipment changes only the worn object, so the slot's record is written here.
    eq->equippedItems[static_cast<std::size_t>(slot)] = copy;
    eq->AddEquipment(copy);
}

void ChangeGear::UnequipItem(const std::string& itemType, const std::string&) {
    Equipment* eq = equipmentScript.get();
    if (!eq) return;
    const int slot = eq->FindSlotByType(itemType);
    if (slot < 0) return;
    // Copied because RemoveEquipment takes its argument by reference and overwrites this very
    // slot.
    const Item worn = eq->equippedItems[static_cast<std::size_t>(slot)];
    eq->RemoveEquipment(worn);
}

}  // namespace ironpulse
