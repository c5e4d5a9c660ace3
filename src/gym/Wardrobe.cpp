/*
 * Chooses which clothes, hair, leg and accessory pieces the character wears, and swaps them
 * through the gear component. DressForStage builds slugs from the body stage and outfit number,
 * while ReLoadSkin replays the saved accessory choices through LoadSkin. Both end in AddClothes
 * and RemoveClothes, which first look at what the slot really holds. A new piece goes on only over
 * the slot's empty slug, so the old one has to come off first.
 */
#include "gym/Wardrobe.h"

#include <algorithm>
#include <iterator>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"

namespace ironpulse {

namespace {

// One accessory: its piece (numbered pieces take off their predecessor first) and slot.
struct Accessory {
    const char* piece;
    int number;  // -1: not a numbered piece
    int slot;
    const char* type;
    const char* empty;
};
// The index is the accessory id used by LoadSkin and by the saved choices, so the order must stay.
// Ids 1 and 5 share slot 4, so only one of them can be worn at a time.
constexpr Accessory kAccessories[] = {
    {"shoes_", 0, 6, "ChestArmor", "no_armor"},
    {"eyesbrow_", 1, 4, "Mustache", "no_mustache"},
    {"pillow_covers_0", -1, 8, "Knee", "pillow_covers"},
    {"gloves_", 0, 1, "Chest", "naked_chest"},
    {"smart_watch", -1, 7, "Feet", "naked_slug"},
    {"eyesbrow_", 0, 4, "Mustache", "no_mustache"},
};

}  // namespace

const char* Wardrobe::ClothesMould(int stage) {
    switch (stage) {
    case 1: return "fat07_";
    case 2: return "fat03_";
    case 3: return "fat00_";
    case 4: return "muscle_";
    default: return "fat10_";
    }
}

const char* Wardrobe::LegMould(int stage) {
    switch (stage) {
    case 1: return "Leg_fat07_";
    case 2: return "Leg_fat03_";
    case 3: return "Leg_Fit00_";
    case 4: return "Leg_Muscle_";
    default: return "Leg_fat10_";
    }
}

// A missing equipment component or a slot out of range reads as an empty string, which matches no
// real piece or empty slug, so callers then change nothing.
std::string Wardrobe::SlugInSlot(int slot) const {
    if (!equipment_ || slot < 0 || static_cast<std::size_t>(slot) >= equipment_->equippedItems.size()) return "";
    return equipment_->equippedItems[static_cast<std::size_t>(slot)].Slug;
}

void Wardrobe::AddClothes(const std::string& itemType, const std::string& slug, int slot,
                          const std::string& emptySlug) const {
    if (!gear_ || SlugInSlot(slot) != emptySlug) return;
    gear_->EquipItem(itemType, slug);
}

// Does nothing unless the slot holds exactly this slug, so callers may ask for pieces that might
// not be on.
void Wardrobe::RemoveClothes(const std::string& itemType, const std::string& slug, int slot) const {
    if (!gear_ || SlugInSlot(slot) != slug) return;
    gear_->UnequipItem(itemType, slug);
}

// Stage picks the body mould and the outfit number picks the variant: stage 2 with outfit 1 wears
// "fat03_1", and a female character also gets "Leg_fat03_1". Outfit numbers are clamped to 0 to 4.
void Wardrobe::DressForStage(Gender gender, int stage, int idClothes, Worn worn) const {
    const int id = std::clamp(idClothes, 0, 4);
    ChangeMould({"Legs", 0, "naked_legs"}, ClothesMould(stage), id, worn.moldClothes, worn.idClothes);

    // Hair: the previous cut comes off before the new one goes on. Whatever cut is worn
    // is taken off, not only the one numbered just below, so an outfit chosen out of
    // order never leaves the old hair on and the new one refused.
    const std::string hair = "hair_" + std::to_string(std::min(id, 4));
    if (idClothes > 0) RemoveClothes("Hair", "hair_" + std::to_string(std::min(id - 1, 3)), 2);
    // The prefix test leaves an already bald slot alone, and a cut that is already right is not
    // taken off and put back.
    if (const std::string wornHair = SlugInSlot(2); wornHair != hair && wornHair.rfind("hair_", 0) == 0)
        RemoveClothes("Hair", wornHair, 2);
    AddClothes("Hair", hair, 2, "bald_head");

    if (gender == Gender::Female)
        ChangeMould({"HandRight", 5, "empty_hand_r"}, LegMould(stage), id, worn.moldLeg, worn.idLeg);
}

// Either a new stage or a new outfit changes the slug, so both are compared. The removal needs the
// old mould and number, which is why the record is overwritten last.
void Wardrobe::ChangeMould(const Slot& slot, const std::string& mould, int id, std::string& wornMould,
                           int& wornId) const {
    if (id != wornId || mould != wornMould) RemoveClothes(slot.itemType, wornMould + std::to_string(wornId), slot.index);
    AddClothes(slot.itemType, mould + std::to_string(id), slot.index, slot.emptySlug);
    wornMould = mould;
    wornId = id;
}

void Wardrobe::LoadSkin(int id, bool remove) const {
    if (id < 0 || id >= static_cast<int>(std::size(kAccessories))) return;
    const Accessory& a = kAccessories[id];
    const std::string slug = a.number < 0 ? a.piece : a.piece + std::to_string(a.number);
    if (remove) {
        RemoveClothes(a.type, slug, a.slot);
        return;
    }
    // Putting on "eyesbrow_1" first takes off "eyesbrow_0"; otherwise the slot would not be empty
    // and AddClothes would refuse. Number 0 has no predecessor, and -1 marks a piece whose slug is
    // used as it stands.
    if (a.number > 0) RemoveClothes(a.type, a.piece + std::to_string(a.number - 1), a.slot);
    AddClothes(a.type, slug, a.slot, a.empty);
}

bool Wardrobe::IsWornOnLegs(int id) {
    if (id < 0 || id >= static_cast<int>(std::size(kAccessories))) return false;
    const int slot = kAccessories[id].slot;
    return slot == 6 || slot == 8;  // the shoes' and the knee pads' slots
}

// Rows not saved as equipped are actively removed, so the outfit ends up following the save. Going
// from "eyesbrow_1" to "eyesbrow_0" works because id 1 is cleared before id 5 is added.
void Wardrobe::ReLoadSkin(Gender gender) const {
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    if (!data) return;
    const auto& table = gender == Gender::Female ? data->dataItemAccsGirl : data->dataItemAccsBoy;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) LoadSkin(i, !PlayerPrefsSave::GetEquipItemAcc(gender, i));
}

}  // namespace ironpulse
