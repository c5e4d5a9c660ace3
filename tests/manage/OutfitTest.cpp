// The outfit catalogue, the nine slots and putting pieces on and off, with the real
// outfit resources of the gym registered, and the resources-by-path and stitching of
// the engine underneath.
#include "manage/ChangeGear.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SkinnedBody.h"
#include "engine/World.h"
#include "manage/Equipment.h"
#include "manage/ItemDatabase.h"
#include "scenes/GymCharacters.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using G = EnumGame::Gender;
constexpr float kFrame = 1.f / 60.f;

// Sets up a catalogue and an avatar that can wear pieces. ChangeGear takes a type and a slug, the
// catalogue supplies the item, and Equipment holds the item and the worn object per slot. No
// client's pieces are loaded yet: a test calls LoadPieces first, otherwise only the bare items can
// be found.
class Outfit : public ::testing::Test {
protected:
    eng::World w;
    ItemDatabase* db = nullptr;
    GameObject* avatar = nullptr;
    Equipment* eq = nullptr;
    ChangeGear* gear = nullptr;

    Outfit() {
        w.log.SetEcho(false);
        // Has to run before LoadPieces, which gets the objects of the pieces from these
        // registrations. They belong to the world, so a fresh fixture registers them again.
        RegisterOutfitResources();
        db = GameObject::Create("ItemDatabase")->AddComponent<ItemDatabase>();
        avatar = GameObject::Create("Avatar");
        // The body that stitched pieces are bound to.
        avatar->AddComponent<eng::SkinnedBody>();
        eq = avatar->AddComponent<Equipment>();
        gear = avatar->AddComponent<ChangeGear>();
    }
    // A slot with nothing on holds its bare item instead of being empty, so the result is then the
    // bare slug.
    std::string Slot(int i) const { return eq->equippedItems.at(static_cast<std::size_t>(i)).Slug; }
};

TEST_F(Outfit, TheCatalogueStartsWithTheNineBareItemsAndLoadsTheClientsPieces) {
    ASSERT_EQ(db->itemList.size(), 9u);
    // For the bare items, list position, ItemID and slot number are the same, and none has an
    // object to wear.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(db->itemList[static_cast<std::size_t>(i)].ItemID, i);
        EXPECT_EQ(db->itemList[static_cast<std::size_t>(i)].Slug, kOutfitSlots[i].bareSlug);
        EXPECT_FALSE(db->itemList[static_cast<std::size_t>(i)].ItemPrefab);
        EXPECT_EQ(Slot(i), kOutfitSlots[i].bareSlug);  // slots start bare
    }
    db->LoadPieces(G::MaleScrawny);
    EXPECT_EQ(db->itemList.size(), 9u + 30u + 12u);
    // The type is a key that leads to a slot, not a description of the piece: shoes_0 is filed
    // under "ChestArmor" and goes to slot 6, smart_watch under "Feet" and goes to slot 7.
    struct Row { const char* slug; const char* type; int id; } rows[] = {
        {"fat10_0", "Legs", 50}, {"fat10_1", "Legs", 51}, {"fat00_3", "Legs", 58}, {"muscle_4", "Legs", 62},
        {"hair_0", "Hair", 200}, {"shoes_0", "ChestArmor", 63}, {"smart_watch", "Feet", 401},
        {"gloves_0", "Chest", 54}, {"Leg_fat10_5", "HandRight", 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.slug);
        const Item* it = db->FetchItemBySlug(r.slug);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->ItemType, r.type);
        EXPECT_EQ(it->ItemID, r.id);
        EXPECT_TRUE(it->ItemPrefab);  // every path has its object
    }
    // Lookups return the first match: the bare item for id 8, the first piece for 51.
    EXPECT_EQ(db->FetchItemByID(8)->Slug, "pillow_covers");
    EXPECT_EQ(db->FetchItemByID(51)->Slug, "fat10_1");
    EXPECT_EQ(db->FetchItemByID(-7), nullptr);
    EXPECT_EQ(db->FetchItemBySlug("cape_0"), nullptr);
    // A second load appends again and changes no lookup.
    const Item* first = db->FetchItemBySlug("hair_3");
    // The object pointer is read now because the next load grows the list, which may move the
    // items and leave first dangling. The list then holds 9 + 84 = 93 items, and the lookup must
    // still find the earlier hair_3.
    const GameObject* prefab = first->ItemPrefab.get();
    db->LoadPieces(G::MaleScrawny);
    EXPECT_EQ(db->itemList.size(), 9u + 2 * 42u);
    EXPECT_EQ(db->FetchItemBySlug("hair_3")->ItemPrefab.get(), prefab);
}

TEST_F(Outfit, EachClientHasItsOwnPieces) {
    db->LoadPieces(G::Female);
    EXPECT_TRUE(w.log.Contains("ItemDatabase female"));
    EXPECT_NE(db->FetchItemBySlug("Leg_Muscle_4"), nullptr);
    EXPECT_EQ(db->FetchItemBySlug("eyesbrow_2"), nullptr);
    // A separate database, because LoadPieces appends: in db the girl's pieces would still be
    // found and the checks for absent slugs would prove nothing.
    ItemDatabase* fat = GameObject::Create("FatDatabase")->AddComponent<ItemDatabase>();
    fat->LoadPieces(G::MaleFat);
    EXPECT_NE(fat->FetchItemBySlug("eyesbrow_2"), nullptr);
    EXPECT_EQ(fat->FetchItemBySlug("pillow_covers_0"), nullptr);
    EXPECT_EQ(fat->FetchItemBySlug("Leg_fat10_0"), nullptr);
    ItemDatabase* none = GameObject::Create("NoDatabase")->AddComponent<ItemDatabase>();
    // 7 is no client, so nothing is appended and only the nine bare items remain.
    none->LoadPieces(static_cast<G>(7));
    EXPECT_EQ(none->itemList.size(), 9u);
}

TEST_F(Outfit, ShoesAndWatchAreBothWornAndTakingTheWatchOffKeepsTheShoes) {
    db->LoadPieces(G::MaleScrawny);
    // The two pieces go to different slots, so putting on the second does not replace the first.
    gear->EquipItem("ChestArmor", "shoes_0");
    gear->EquipItem("Feet", "smart_watch");
    GameObject* shoes = eq->WornObject(6);
    GameObject* watch = eq->WornObject(7);
    ASSERT_NE(shoes, nullptr);
    ASSERT_NE(watch, nullptr);
    // Stitched onto the avatar, bound to its body, on the worn layer, named after the piece.
    EXPECT_EQ(shoes->parent(), avatar);
    EXPECT_EQ(shoes->name, "shoes_0");
    EXPECT_EQ(shoes->layer, Equipment::kWornLayer);
    auto* piece = shoes->GetComponent<eng::SkinnedPiece>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->rootBody.get(), avatar->GetComponent<eng::SkinnedBody>());
    EXPECT_TRUE(piece->updateWhenOffscreen);

    gear->UnequipItem("Feet", "smart_watch");
    // A removed object may stay among the avatar's children until the frame ends. The count below
    // also skips those marked for destruction, so it sees only what is really worn.
    w.Step(kFrame);
    EXPECT_EQ(Slot(7), "naked_slug");
    EXPECT_EQ(eq->WornObject(7), nullptr);
    EXPECT_EQ(Slot(6), "shoes_0");
    EXPECT_EQ(eq->WornObject(6), shoes);
    int children = 0;
    for (auto& c : avatar->children()) children += !c->destroyPending();
    EXPECT_EQ(children, 1);  // the watch's object is gone, the template untouched
    // Taking a piece off may destroy only the stitched copy. The template is shared by later loads
    // of this path.
    EXPECT_NE(eng::Resources::Load("BoyFat/Phukien/smart_watch"), nullptr);
}

TEST_F(Outfit, TakingTheKneePadsOffPutsTheBareItemBackInSlotEight) {
    db->LoadPieces(G::Female);
    gear->EquipItem("Knee", "pillow_covers_0");
    EXPECT_EQ(Slot(8), "pillow_covers_0");
    // "pillow_covers" is the bare item with id 8 and "pillow_covers_0" the piece, so the slot must
    // get the catalogue's bare entry back, id included.
    gear->UnequipItem("Knee", "pillow_covers_0");
    EXPECT_EQ(Slot(8), "pillow_covers");
    EXPECT_EQ(eq->equippedItems[8].ItemID, 8);
    EXPECT_EQ(eq->WornObject(8), nullptr);
}

TEST_F(Outfit, TheFatClientNeverWearsKneePads) {
    db->LoadPieces(G::MaleFat);
    // This client's catalogue has no such slug. The lookup finds nothing, the slug is logged and
    // the slot keeps its bare item.
    gear->EquipItem("Knee", "pillow_covers_0");
    EXPECT_EQ(Slot(8), "pillow_covers");
    EXPECT_EQ(eq->WornObject(8), nullptr);
    EXPECT_TRUE(w.log.Contains("pillow_covers_0"));
}

TEST_F(Outfit, UnknownSlugsTypesAndMissingObjectsChangeNothing) {
    db->LoadPieces(G::MaleScrawny);
    // A known type with an unknown slug; the "Cape" calls below are the reverse, a known slug with
    // a type that has no slot.
    gear->EquipItem("Legs", "fat99_0");
    EXPECT_EQ(Slot(0), "naked_legs");
    gear->EquipItem("Cape", "fat10_0");
    gear->UnequipItem("Cape", "fat10_0");
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Slot(i), kOutfitSlots[i].bareSlug);
    // A piece filed without an object (its resource was missing) is not put on.
    db->itemList.emplace_back(70, "ghost_0", "Legs");
    // The lookup succeeds here, so it is the missing object that must stop the change before the
    // slot is touched.
    gear->EquipItem("Legs", "ghost_0");
    EXPECT_EQ(Slot(0), "naked_legs");
    EXPECT_EQ(eq->WornObject(0), nullptr);
}

TEST_F(Outfit, SwappingAPieceReplacesItsObject) {
    db->LoadPieces(G::MaleScrawny);
    gear->EquipItem("Hair", "hair_0");
    // Kept only to compare addresses. The object is destroyed by the end of the step below, so
    // first must not be dereferenced after it.
    GameObject* first = eq->WornObject(2);
    gear->UnequipItem("Hair", "hair_0");
    gear->EquipItem("Hair", "hair_1");
    w.Step(kFrame);
    ASSERT_NE(eq->WornObject(2), nullptr);
    EXPECT_NE(eq->WornObject(2), first);
    EXPECT_EQ(eq->WornObject(2)->name, "hair_1");
    EXPECT_EQ(avatar->Find("hair_0"), nullptr);
}

// The engine pieces underneath.
TEST(Resources, BuildOneSleepingTemplatePerPathAndStitchBindsCopies) {
    eng::World w;
    w.log.SetEcho(false);
    // Counts the runs of the builder. Two loads of one path leave it at 1, because the first
    // result is kept and handed out again.
    int built = 0;
    eng::Resources::Register("Props/Cape", [&](GameObject* root) {
        ++built;
        root->AddComponent<eng::SkinnedPiece>()->look = "cape";
    });
    GameObject* t = eng::Resources::Load("Props/Cape");
    ASSERT_NE(t, nullptr);
    // The name is the last part of the path.
    EXPECT_EQ(t->name, "Cape");
    EXPECT_FALSE(t->activeInHierarchy());  // never drawn or updated itself
    EXPECT_EQ(eng::Resources::Load("Props/Cape"), t);
    EXPECT_EQ(built, 1);
    // An unregistered path gives null and a log entry with the path, not an exception.
    EXPECT_EQ(eng::Resources::Load("Props/Hat"), nullptr);
    EXPECT_TRUE(w.log.Contains("Props/Hat"));

    GameObject* avatar = GameObject::Create("Avatar");
    auto* body = avatar->AddComponent<eng::SkinnedBody>();
    eng::SkinnedMeshStitcher stitcher;
    // The copy is placed under the avatar, made active and bound to its body. The template stays
    // asleep and unbound, so it can be stitched again for another avatar.
    GameObject* copy = stitcher.Stitch(t, avatar);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, t);
    EXPECT_EQ(copy->parent(), avatar);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->GetComponent<eng::SkinnedPiece>()->rootBody.get(), body);
    EXPECT_FALSE(t->GetComponent<eng::SkinnedPiece>()->bound());
    EXPECT_EQ(stitcher.Stitch(nullptr, avatar), nullptr);

    // A new world has its own registrations.
    eng::World other;
    other.log.SetEcho(false);
    EXPECT_FALSE(eng::Resources::IsRegistered("Props/Cape"));
}

}  // namespace
}  // namespace ironpulse
