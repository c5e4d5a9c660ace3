// The shop's purchases as actions, the room manager over the real rooms, the sale rule and the
// room table's checks.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "data/PlayerPrefsSave.h"
#include "data/TableParser.h"
#include "engine/World.h"
#include "gym/GameManager.h"
#include "manage/ItemAccessory.h"
#include "manage/RoomManager.h"
#include "manage/ShopActions.h"
#include "scenes/GymRooms.h"
#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
using testing_support::LoadBuiltinTables;

// Length of one simulated frame in seconds, the step handed to the world wherever a test lets time
// pass.
constexpr float kFrame = 1.f / 60;

// Fixture for the shop and room tests: a world with the built-in tables, a GameManager, and three
// listeners that record event payloads, so a test can check what an action announced as well as
// what it saved. gtest builds a new fixture for each test, so the recordings start empty.
class RoomsShopTest : public ::testing::Test {
protected:
    RoomsShopTest() {
        w.log.SetEcho(false);
        LoadBuiltinTables(w);
        Prefs::FirtOpen(2);
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The any_cast needs the exact payload type and throws std::bad_any_cast on another, so
        // code posting OnShowItemDeco has to send an int. The same holds for the MessagerSkin and
        // float listeners below.
        EventDispatcher::Instance()->RegisterListener(EventID::OnShowItemDeco, EventCallback::Bind(this, "shown", [this](const std::any& p) {
            shown.push_back(std::any_cast<int>(p));
        }));
        EventDispatcher::Instance()->RegisterListener(EventID::OnUseSkin, EventCallback::Bind(this, "skins", [this](const std::any& p) {
            skins.push_back(std::any_cast<MessagerSkin>(p));
        }));
        EventDispatcher::Instance()->RegisterListener(EventID::OnCamLookAt, EventCallback::Bind(this, "looks", [this](const std::any& p) {
            looks.push_back(std::any_cast<float>(p));
        }));
    }
    // Takes out the whole balance before putting n in, so the wallet ends at exactly n whatever an
    // earlier case left there.
    static void Diamonds(int n) {
        Prefs::DecreaseDiamondCurent(G::MaleScrawny, Prefs::GetDiamondCurent(G::MaleScrawny));
        Prefs::SetDiamondCurent(G::MaleScrawny, n);
    }
    static int Diamonds() { return Prefs::GetDiamondCurent(G::MaleScrawny); }

    eng::World w;
    GameManager* gm = nullptr;
    std::vector<int> shown;
    std::vector<MessagerSkin> skins;
    std::vector<float> looks;
};

// Every purchase pays from the client's wallet only when it holds the price, saves the item as
// owned, and a second confirmation takes nothing.
TEST_F(RoomsShopTest, PurchasesPayExactlyOnceAndOnlyWithTheDiamonds) {
    // The outcomes of two purchases in a row, and the balance after both of them.
    struct Case {
        const char* what;
        int diamonds;
        PurchaseOutcome first, second;
        int left;
    };
    RoomDecors room{2, "", 0, "Beach Club", 120, {}};
    // With 500 diamonds the first purchase leaves 500 - 120 = 380 and the second changes nothing.
    // With 119 both attempts are refused, because a refusal leaves the balance as it was.
    for (const Case& c : {Case{"exactly the price", 120, PurchaseOutcome::Bought, PurchaseOutcome::AlreadyOwned, 0},
                          Case{"one short", 119, PurchaseOutcome::NotEnoughDiamonds, PurchaseOutcome::NotEnoughDiamonds, 119},
                          Case{"plenty", 500, PurchaseOutcome::Bought, PurchaseOutcome::AlreadyOwned, 380}}) {
        // Clears the ownership saved by the previous case; otherwise the next first purchase would
        // come back as AlreadyOwned.
        w.prefs().SetInt("UnlockRoom2", 0);
        Diamonds(c.diamonds);
        EXPECT_EQ(ShopActions::BuyRoom(room, PurchasePlace::Shop), c.first) << c.what;
        EXPECT_EQ(ShopActions::BuyRoom(room, PurchasePlace::Shop), c.second) << c.what;
        EXPECT_EQ(Diamonds(), c.left) << c.what;
        EXPECT_EQ(Prefs::CheckUnlockRoom(2), c.first == PurchaseOutcome::Bought) << c.what;
        EXPECT_EQ(Prefs::_roomSelect(), 0) << c.what << ": buying does not select";
    }
}

TEST_F(RoomsShopTest, ADecorationNeedsItsRoomAndDropsInOnceBought) {
    ItemDeco deco;
    deco._id = 4;
    deco._price = 30;
    Diamonds(100);
    // 100 diamonds cover the price of 30, so only the locked room can be the reason for the
    // refusal, and the balance stays whole.
    EXPECT_EQ(ShopActions::BuyDecoration(3, deco), PurchaseOutcome::RoomLocked);
    EXPECT_EQ(Diamonds(), 100);
    Prefs::UnlockRoom(3);
    EXPECT_EQ(ShopActions::BuyDecoration(3, deco), PurchaseOutcome::Bought);
    EXPECT_EQ(ShopActions::BuyDecoration(3, deco), PurchaseOutcome::AlreadyOwned);
    // One payment for three calls: 100 - 30 = 70.
    EXPECT_EQ(Diamonds(), 70);
    EXPECT_TRUE(Prefs::CheckUnlockDeco(3, 4));
    // Only the successful purchase posts the decoration's id; the refused call and the repeated
    // one add no entry.
    EXPECT_EQ(shown, std::vector<int>{4});
    EXPECT_FALSE(ShopActions::SelectRoom(1)) << "a room not owned is never selected";
    EXPECT_TRUE(ShopActions::SelectRoom(3));
    EXPECT_EQ(Prefs::_roomSelect(), 3);
}

// The shop's row: half price (rounded down) while on sale; buying puts on what was not tried
// on and takes off what was; taking a worn accessory off is saved, a preview never is.
TEST_F(RoomsShopTest, AccessoryRowsSellAtTheSalePriceAndWearWhatIsOwned) {
    auto* row = eng::GameObject::Create("Row")->AddComponent<ItemAccessory>();
    ItemAcc acc;
    acc._id = 1;
    acc._price = 25;
    acc.isSale = true;
    // The sale flag has to be set before this call, which works out the row's price: 25 / 2 gives
    // 12 in whole numbers.
    row->SetInfo(0, acc);
    EXPECT_EQ(row->itemAcc._price, 12);
    // One diamond below the sale price, so the click must buy nothing.
    Diamonds(11);
    row->btnBuyAccClick();
    EXPECT_FALSE(Prefs::CheckUnlockAcc(G::MaleScrawny, 1));
    // Enough for the sale price of 12 but not for the full 25, so a purchase here shows that the
    // reduced price is the one charged.
    Diamonds(12);
    row->btnBuyAccClick();
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(Prefs::CheckUnlockAcc(G::MaleScrawny, 1));
    EXPECT_TRUE(Prefs::GetEquipItemAcc(G::MaleScrawny, 1));
    // The refused click posted no skin event, so the purchase's event is the only one.
    ASSERT_EQ(skins.size(), 1u);
    // Mind the sense of isUse: it is false in the message for putting on and true in the one for
    // taking off.
    EXPECT_FALSE(skins[0].isUse) << "put on";
    row->UseItemAcc();
    EXPECT_FALSE(Prefs::GetEquipItemAcc(G::MaleScrawny, 1));
    EXPECT_TRUE(skins.back().isUse) << "taken off";

    auto* preview = eng::GameObject::Create("Row2")->AddComponent<ItemAccessory>();
    acc._id = 3;
    // The same ItemAcc is reused for the second row, so the flag has to be cleared or the price of
    // 35 would be halved too.
    acc.isSale = false;
    acc._price = 35;
    preview->SetInfo(0, acc);
    preview->UseItemAcc();  // tried on
    // The default of -1 tells a key that was never written from one saved as 0.
    EXPECT_EQ(w.prefs().GetInt("EquipItemAccMaleScrawny3", -1), -1) << "a preview saves nothing";
    Diamonds(35);
    preview->btnBuyAccClick();
    EXPECT_TRUE(Prefs::CheckUnlockAcc(G::MaleScrawny, 3));
    EXPECT_FALSE(Prefs::GetEquipItemAcc(G::MaleScrawny, 3)) << "bought while tried on: it comes off";
}

TEST_F(RoomsShopTest, RefillsPayFromTheWalletAndFillTheBar) {
    // A capacity chosen by the test, so the refill below has to take its level from the
    // GameManager.
    gm->timeFullWater = 45;
    Prefs::_SetWater(G::MaleScrawny, 3);
    Diamonds(4);
    // The argument is the price. One diamond short, the call leaves both the water and the wallet
    // alone.
    EXPECT_EQ(ShopActions::BuyFullWater(5), PurchaseOutcome::NotEnoughDiamonds);
    EXPECT_FLOAT_EQ(Prefs::_GetWater(G::MaleScrawny), 3);
    EXPECT_EQ(ShopActions::BuyFullWater(4), PurchaseOutcome::Bought);
    EXPECT_FLOAT_EQ(Prefs::_GetWater(G::MaleScrawny), 45);
    EXPECT_EQ(Diamonds(), 0);
    Prefs::_SetStamina(G::MaleScrawny, 10);
    Diamonds(6);
    EXPECT_EQ(ShopActions::BuyFullStamina(6), PurchaseOutcome::Bought);
    EXPECT_FLOAT_EQ(Prefs::_GetStamina(G::MaleScrawny), gm->timeFullStamina);
    EXPECT_EQ(Diamonds(), 0);
}

TEST_F(RoomsShopTest, TheSaleStartsWithItsExercise) {
    // levelSale counts places in this list from 1: 4 means ids[3], exercise 5, which is locked,
    // and 5 means ids[4], exercise 7, unlocked below.
    const std::vector<int> ids = {0, 1, 2, 5, 7};
    Prefs::UnlockEx(G::MaleScrawny, 7);
    EXPECT_FALSE(IsAccessoryOnSale(0, ids, G::MaleScrawny)) << "levelSale 0 is never on sale";
    EXPECT_FALSE(IsAccessoryOnSale(4, ids, G::MaleScrawny));
    EXPECT_TRUE(IsAccessoryOnSale(5, ids, G::MaleScrawny));
    EXPECT_TRUE(IsAccessoryOnSale(99, ids, G::MaleScrawny)) << "beyond the list: the last exercise";
    EXPECT_FALSE(IsAccessoryOnSale(5, ids, G::Female)) << "each client has its own exercises";
    // An empty list has no last exercise to fall back on, so the answer is false.
    EXPECT_FALSE(IsAccessoryOnSale(3, {}, G::MaleScrawny));
}

// The real rooms: the selected one shows with only its owned decorations; a look at another
// decoration drops it in and turns the camera, and closing the shop hides it again.
TEST_F(RoomsShopTest, RoomsShowOwnedDecorationsAndPreviewsEndWithTheShop) {
    // Ownership and selection are saved before the rooms are built, so they are already in place
    // when the first step runs.
    Prefs::UnlockRoom(1);
    Prefs::_roomSelect(1);
    Prefs::UnlockDeco(1, 2);
    RoomManager* rooms = BuildGymRooms();
    w.Step(kFrame);
    ASSERT_EQ(rooms->arRoom.size(), 5u);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(rooms->arRoom[static_cast<std::size_t>(r)]->activeSelf(), r == 1);
    auto decor = [&](int k) { return rooms->Room(1)->itemDecors[static_cast<std::size_t>(k)].objDecor.get(); };
    for (int k = 0; k < 6; ++k) EXPECT_EQ(decor(k)->activeSelf(), k == 2) << k;
    EXPECT_EQ(rooms->Room(1)->priceRoom, 60) << "priced by the table";

    // Decoration 4 is not owned, so this event starts a preview.
    EventDispatcher::Instance()->PostEvent(EventID::OnShowItemDeco, 4);
    EXPECT_TRUE(decor(4)->activeSelf());
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_FLOAT_EQ(looks[0], rooms->Room(1)->itemDecors[4].rotateView);
    // Forty frames, about two thirds of a second, pass before the shop closes.
    for (int i = 0; i < 40; ++i) w.Step(kFrame);
    EventDispatcher::Instance()->PostEvent(EventID::OnReloadCloseShop, {});
    EXPECT_FALSE(decor(4)->activeSelf());
    EXPECT_TRUE(decor(2)->activeSelf());

    // The televisions play while the music is on.
    w.prefs().SetInt("musicState", 1);
    EventDispatcher::Instance()->PostEvent(EventID::OnChangeMusic, true);
    for (const auto& tv : rooms->animTivi) EXPECT_EQ(tv->currentState(), "idle");
    w.prefs().SetInt("musicState", 0);
    EventDispatcher::Instance()->PostEvent(EventID::OnChangeMusic, false);
    for (const auto& tv : rooms->animTivi) EXPECT_EQ(tv->currentState(), "run");

    // Starts at the last of the five rooms, so the next step wraps from 4 to 0 and the one back
    // wraps from 0 to 4.
    rooms->currentRoomID = 4;
    rooms->NextRoom();
    EXPECT_EQ(rooms->currentRoomID, 0);
    rooms->PreviousRoom();
    EXPECT_EQ(rooms->currentRoomID, 4);
    EXPECT_TRUE(rooms->arRoom[4]->activeSelf());
}

TEST(RoomTableTest, RowsThatDoNotCoverEveryRoomAreRefused) {
    // Builds one table row as JSON with the given number of decorations. The std::string around
    // the comma is needed because two C strings cannot be joined with +.
    auto room = [](int id, int decorations) {
        std::string text = "{\"idRoom\": " + std::to_string(id) + ", \"priceRoom\": 10, \"itemDecorations\": [";
        for (int k = 0; k < decorations; ++k) text += std::string(k ? "," : "") + "{\"idDeco\": 0, \"priceDeco\": 5}";
        return text + "]}";
    };
    auto table = [&](std::vector<std::string> rows) {
        std::string text = "{\"roomsDecos\": [";
        for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
        return text + "]}";
    };
    // names is a piece of text the joined problems must contain; it is empty for the accepted
    // table, and an empty string is found in any text.
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        const char* names;
    };
    // Each bad table breaks one rule. The one with a room twice still has five rows, so a count
    // alone would not catch it, and "row 2" counts from 0.
    const std::vector<Case> cases = {
        {"complete", table({room(0, 6), room(1, 6), room(2, 6), room(3, 6), room(4, 6)}), true, ""},
        {"a room missing", table({room(0, 6), room(1, 6), room(2, 6), room(3, 6)}), false, "holds 4 rows"},
        {"short of decorations", table({room(0, 6), room(1, 6), room(2, 3), room(3, 6), room(4, 6)}), false, "row 2 holds 3 decorations"},
        {"a room twice", table({room(0, 6), room(1, 6), room(1, 6), room(3, 6), room(4, 6)}), false, "repeats idRoom 1"},
        {"no such room", table({room(0, 6), room(1, 6), room(2, 6), room(3, 6), room(7, 6)}), false, "idRoom"},
    };
    for (const Case& c : cases) {
        const TableCheck check = CheckTable(TableId::ListRoom, c.text);
        std::string error;
        for (const std::string& p : check.problems) error += p + "\n";
        EXPECT_EQ(!check.fallsBack, c.ok) << c.what << ": " << error;
        EXPECT_NE(error.find(c.names), std::string::npos) << c.what << ": " << error;
        if (!c.ok) {
            // A refusal must also name the table it came from.
            EXPECT_NE(error.find("Data_RoomsDeco"), std::string::npos) << c.what << ": " << error;
        }
    }
}

}  // namespace
}  // namespace ironpulse
