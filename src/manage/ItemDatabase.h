#pragma once
// The catalogue of every attachable outfit piece, addressed by slug. The nine bare
// items (what a slot holds when nothing is worn there) are always first; the pieces
// of the current client are appended by DelayLoad.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace ironpulse {

struct Item {
    int ItemID = -1;  // -1: an empty placeholder
    std::string ItemName;
    std::string ItemDescription;
    std::string Slug;
    std::string ItemType;
    eng::Ref<eng::GameObject> ItemPrefab;  // none for the bare items
    bool Stackable = false;
    std::string ItemIcon;

    Item() = default;
    Item(int id, std::string slug, std::string type, eng::GameObject* prefab = nullptr)
        : ItemID(id), Slug(std::move(slug)), ItemType(std::move(type)), ItemPrefab(prefab) {}
};

// One outfit slot: its item type and the bare item it holds when empty.
struct OutfitSlot {
    const char* ItemType;
    const char* bareSlug;
};
inline constexpr int kOutfitSlotCount = 9;
inline constexpr OutfitSlot kOutfitSlots[kOutfitSlotCount] = {
    {"Legs", "naked_legs"},    {"Chest", "naked_chest"},     {"Hair", "bald_head"},
    {"Beard", "no_beard"},     {"Mustache", "no_mustache"},  {"HandRight", "empty_hand_r"},
    {"ChestArmor", "no_armor"}, {"Feet", "naked_slug"},      {"Knee", "pillow_covers"},
};

// One row of a client's catalogue: where the piece's object is and how it is filed.
struct OutfitPiece {
    std::string path;
    std::string slug;
    std::string type;
    int id = 0;
};

class ItemDatabase : public eng::Behaviour<ItemDatabase> {
public:
    using Gender = EnumGame::Gender;

    static inline eng::Ref<ItemDatabase> instance;

    std::vector<Item> itemList;
    // The gym's catalogue fills itself with its client's pieces a frame after it starts;
    // a scene without the game manager (the fight) loads them itself.
    bool loadOnStart = true;

    // First item in catalogue order with that id / slug; nullptr when none. The pointer
    // is valid until the catalogue grows.
    const Item* FetchItemByID(int id) const;
    const Item* FetchItemBySlug(std::string_view slug) const;

    // Appends the pieces of the game manager's current client.
    void DelayLoad();
    // Appends the pieces of `gender` (nothing for a gender outside the three).
    void LoadPieces(Gender gender);
    // The catalogue rows of a client, in load order (every resource path of its pieces).
    static std::vector<OutfitPiece> PiecesOf(Gender gender);

    void Awake() override;
    void Start() override;

private:
    eng::Routine CoDelayLoad();
};

}  // namespace ironpulse
