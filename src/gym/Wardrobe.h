#pragma once
// Dressing a client's figure through its outfit slots: the clothes, hair and the girl's leg
// item of a body stage, and the accessories the player has equipped. The training client
// and the small figures of the weight gallery dress the same way, each remembering what it
// wears in its own fields.
#include <string>

#include "data/EnumGame.h"

namespace ironpulse {

class ChangeGear;
class Equipment;

class Wardrobe {
public:
    using Gender = EnumGame::Gender;

    // What a figure remembers having put on for its stage.
    struct Worn {
        std::string& moldClothes;
        int& idClothes;
        std::string& moldLeg;
        int& idLeg;
    };

    Wardrobe(ChangeGear* gear, Equipment* equipment) : gear_(gear), equipment_(equipment) {}

    static const char* ClothesMould(int stage);
    static const char* LegMould(int stage);

    // Slug worn in a slot ("" when the slots are not set up).
    std::string SlugInSlot(int slot) const;
    // Put on only over the slot's bare piece, take off only the very piece worn.
    void AddClothes(const std::string& itemType, const std::string& slug, int slot, const std::string& emptySlug) const;
    void RemoveClothes(const std::string& itemType, const std::string& slug, int slot) const;

    // Clothes, hair and (girl) leg item of body stage 0..4 in variant `idClothes` (capped at 4).
    void DressForStage(Gender gender, int stage, int idClothes, Worn worn) const;
    // Accessory `id` of the accessory table put on, or taken off when `remove`.
    void LoadSkin(int id, bool remove) const;
    // Whether accessory `id` is worn on the legs or the feet (out of a head-and-shoulders view).
    static bool IsWornOnLegs(int id);
    // Every accessory of the gender's table as the saved equip flags say.
    void ReLoadSkin(Gender gender) const;

private:
    struct Slot {
        const char* itemType;
        int index;
        const char* emptySlug;
    };
    // A piece named by a stage's mould and a variant: the one worn before comes off when
    // either changed, the new one goes on, and the figure remembers it.
    void ChangeMould(const Slot& slot, const std::string& mould, int id, std::string& wornMould, int& wornId) const;

    ChangeGear* gear_;
    Equipment* equipment_;
};

}  // namespace ironpulse
