/*
 * Builds the outfit catalogue and answers lookups by id or slug. Awake files the bare slot items;
 * a client's pieces are appended later, either a frame after Start through the game manager's
 * character or by a direct LoadPieces call. Both lookups scan from the front, so load order
 * decides which of several items with the same id or slug is found. Nothing here removes entries,
 * so a second load adds its pieces behind the first.
 */
#include "manage/ItemDatabase.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "gym/BaseCharacter.h"
#include "gym/GameManager.h"

namespace ironpulse {

namespace {

// Five numbered pieces: path prefix + k (1..5), slug prefix + (k - 1).
void AddFive(std::vector<OutfitPiece>& out, const std::string& path, const std::string& slug, const char* type,
             std::initializer_list<int> ids) {
    // The path "Girl/Hair/Hair_0" with the slug "hair_" gives "Girl/Hair/Hair_01" filed as
    // "hair_0", and so on to "Girl/Hair/Hair_05" as "hair_4". The loop runs once per id, so the
    // length of the list sets how many pieces are added.
    int k = 1;
    for (int id : ids) {
        out.push_back({path + std::to_string(k), slug + std::to_string(k - 1), type, id});
        ++k;
    }
}

// All five pieces share one id, so FetchItemByID can reach at most the first of them; the others
// need their slug.
void AddFiveSame(std::vector<OutfitPiece>& out, const std::string& path, const std::string& slug, const char* type,
                 int id) {
    AddFive(out, path, slug, type, {id, id, id, id, id});
}

}  // namespace

// Builds a new list on each call and touches neither the catalogue nor the resources. Within one
// client the slugs are unique but the ids repeat, so the slug is the key that tells pieces apart.
// Between clients the slugs overlap: "muscle_0" stands for a different path in each of the three.
// If two genders were loaded into one catalogue, the first one's "muscle_0" would hide the
// second's.
std::vector<OutfitPiece> ItemDatabase::PiecesOf(Gender gender) {
    std::vector<OutfitPiece> p;
    switch (gender) {
    case Gender::MaleScrawny:
        AddFive(p, "BoyScrawny/BoyClothes/Outfit_Skin_0_0", "fat10_", "Legs", {50, 51, 51, 51, 51});
        // Id 51 here is also the id of "fat10_1" to "fat10_4" from the line above, so a lookup by
        // 51 finds "fat10_1" and not "fat07_0".
        AddFive(p, "BoyScrawny/BoyClothes/Outfit_Skin_03_0", "fat07_", "Legs", {51, 52, 52, 52, 52});
        AddFive(p, "BoyScrawny/BoyClothes/Outfit_Skin_07_0", "fat03_", "Legs", {53, 54, 54, 54, 54});
        AddFive(p, "BoyScrawny/BoyClothes/Outfit_Normal_0", "fat00_", "Legs", {55, 56, 57, 58, 59});
        AddFive(p, "BoyScrawny/BoyClothes/Outfit_Muscle_0", "muscle_", "Legs", {61, 62, 62, 62, 62});
        AddFive(p, "BoyFat/Hair/Hair_0", "hair_", "Hair", {200, 201, 201, 201, 201});
        // The same six objects are filed twice for this client: here as HandRight pieces under the
        // "Leg_fat10_" slugs, and below under other types. For example, bangdaunam is both
        // "Leg_fat10_0" and "eyesbrow_0". A changed path therefore has to be changed in both
        // places.
        p.push_back({"BoyFat/Phukien/bangdaunam", "Leg_fat10_0", "HandRight", 300});
        p.push_back({"BoyFat/Phukien/BangGoi_Nam", "Leg_fat10_1", "HandRight", 300});
        p.push_back({"BoyFat/Phukien/GangTayNam", "Leg_fat10_2", "HandRight", 300});
        p.push_back({"BoyFat/Phukien/Giay_Nam", "Leg_fat10_3", "HandRight", 300});
        p.push_back({"BoyFat/Phukien/smart_watch", "Leg_fat10_4", "HandRight", 300});
        p.push_back({"BoyFat/Phukien/tocmu_nam", "Leg_fat10_5", "HandRight", 300});
        p.push_back({"BoyFat/Phukien/bangdaunam", "eyesbrow_0", "Mustache", 300});
        p.push_back({"BoyFat/Phukien/tocmu_nam", "eyesbrow_1", "Mustache", 300});
        p.push_back({"BoyFat/Phukien/Giay_Nam", "shoes_0", "ChestArmor", 63});
        p.push_back({"BoyFat/Phukien/BangGoi_Nam", "pillow_covers_0", "Knee", 63});
        p.push_back({"BoyFat/Phukien/smart_watch", "smart_watch", "Feet", 401});
        p.push_back({"BoyFat/Phukien/GangTayNam", "gloves_0", "Chest", 54});
        break;
    case Gender::Female:
        AddFive(p, "Girl/GirlClothes/Outfit_fat10_0", "fat10_", "Legs", {50, 51, 51, 51, 51});
        AddFive(p, "Girl/GirlClothes/Outfit_fat07_0", "fat07_", "Legs", {51, 52, 52, 52, 52});
        AddFive(p, "Girl/GirlClothes/Outfit_fat03_0", "fat03_", "Legs", {53, 54, 54, 54, 54});
        AddFive(p, "Girl/GirlClothes/Out_Fit00_0", "fat00_", "Legs", {55, 56, 57, 58, 59});
        AddFive(p, "Girl/GirlClothes/Outfit_Muscle_0", "muscle_", "Legs", {61, 62, 62, 62, 62});
        AddFiveSame(p, "Girl/Legs/Leg_fat10_0", "Leg_fat10_", "HandRight", 300);
        AddFiveSame(p, "Girl/Legs/Leg_fat07_0", "Leg_fat07_", "HandRight", 300);
        AddFiveSame(p, "Girl/Legs/Leg_fat03_0", "Leg_fat03_", "HandRight", 300);
        AddFiveSame(p, "Girl/Legs/Leg_Fit00_0", "Leg_Fit00_", "HandRight", 300);
        AddFiveSame(p, "Girl/Legs/Leg_Muscle_0", "Leg_Muscle_", "HandRight", 300);
        AddFive(p, "Girl/Hair/Hair_0", "hair_", "Hair", {200, 201, 201, 201, 201});
        p.push_back({"Girl/Phukien/BangDauNu", "eyesbrow_0", "Mustache", 300});
        p.push_back({"Girl/Phukien/TocMu_Nu", "eyesbrow_1", "Mustache", 300});
        p.push_back({"Girl/Phukien/Giay_Nu", "shoes_0", "ChestArmor", 63});
        p.push_back({"Girl/Phukien/BangGoiNu", "pillow_covers_0", "Knee", 63});
        p.push_back({"Girl/Phukien/smart_watch", "smart_watch", "Feet", 401});
        p.push_back({"Girl/Phukien/GangTayNu", "gloves_0", "Chest", 54});
        break;
    case Gender::MaleFat:
        AddFive(p, "BoyFat/BoyClothes/Outfit_Fat_10_0", "fat10_", "Legs", {50, 51, 51, 51, 51});
        AddFive(p, "BoyFat/BoyClothes/Outfit_Fat_07_0", "fat07_", "Legs", {51, 52, 52, 52, 52});
        AddFive(p, "BoyFat/BoyClothes/Outfit_Fat_03_0", "fat03_", "Legs", {53, 54, 54, 54, 54});
        AddFive(p, "BoyFat/BoyClothes/Outfit_Normal_0", "fat00_", "Legs", {55, 56, 57, 58, 59});
        AddFive(p, "BoyFat/BoyClothes/Outfit_Muscle_0", "muscle_", "Legs", {61, 62, 62, 62, 62});
        AddFive(p, "BoyFat/Hair/Hair_0", "hair_", "Hair", {200, 201, 201, 201, 201});
        p.push_back({"BoyFat/Phukien/bangdaunam", "eyesbrow_0", "Mustache", 300});
        p.push_back({"BoyFat/Phukien/BangGoi_Nam", "eyesbrow_1", "Mustache", 300});
        p.push_back({"BoyFat/Phukien/tocmu_nam", "eyesbrow_2", "Mustache", 300});
        p.push_back({"BoyFat/Phukien/Giay_Nam", "shoes_0", "ChestArmor", 63});
        p.push_back({"BoyFat/Phukien/smart_watch", "smart_watch", "Feet", 401});
        p.push_back({"BoyFat/Phukien/GangTayNam", "gloves_0", "Chest", 54});
        break;
    }
    return p;
}

void ItemDatabase::Awake() {
    instance = this;
    // The slot index doubles as the item's id, so the bare items take ids 0 to 8; slot 2 becomes
    // "bald_head" of type "Hair". Reordering kOutfitSlots would change these ids.
    for (int slot = 0; slot < kOutfitSlotCount; ++slot)
        itemList.emplace_back(slot, kOutfitSlots[slot].bareSlug, kOutfitSlots[slot].ItemType);
}

void ItemDatabase::Start() {
    if (loadOnStart) StartCoroutine(CoDelayLoad());
}

eng::Routine ItemDatabase::CoDelayLoad() {
    // DelayLoad needs the game manager's current character, so the load waits a frame to give the
    // rest of the scene time to start.
    co_await eng::NextFrame{};
    DelayLoad();
}

const Item* ItemDatabase::FetchItemByID(int id) const {
    for (const Item& it : itemList)
        if (it.ItemID == id) return &it;
    return nullptr;
}

// The match is exact, case included. Slugs such as "Leg_fat10_0" and "Leg_Fit00_0" differ in
// capitals, and a slip there yields nullptr.
const Item* ItemDatabase::FetchItemBySlug(std::string_view slug) const {
    for (const Item& it : itemList)
        if (it.Slug == slug) return &it;
    return nullptr;
}

void ItemDatabase::DelayLoad() {
    GameManager* gm = GameManager::Instance.get();
    BaseCharacter* ch = gm ? gm->baseCharacter.get() : nullptr;
    // Without a manager or a character the error is logged and nothing is appended. There is no
    // retry, so the caller has to call again once a character exists.
    if (!ch) {
        eng::Debug::LogError("ItemDatabase: no current character to load outfit pieces for");
        return;
    }
    LoadPieces(ch->gender);
}

void ItemDatabase::LoadPieces(Gender gender) {
    if (gender == Gender::Female) eng::Debug::Log("ItemDatabase female");
    for (const OutfitPiece& piece : PiecesOf(gender)) {
        // A missing resource still files the piece, with no object to attach.
        eng::GameObject* prefab = eng::Resources::Load(piece.path);
        itemList.emplace_back(piece.id, piece.slug, piece.type, prefab);
    }
}

}  // namespace ironpulse
