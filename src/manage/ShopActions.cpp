/*
 * Carries out purchases and choices for the dialogs without touching any UI. A purchase first
 * checks ownership where there is any, then goes through PayAndWrite, which takes the diamonds and
 * writes the goods in one batch. Reports and events follow only after that batch has closed, so
 * listeners that read the store find the new state. A refusal returns early with its outcome.
 */
#include "manage/ShopActions.h"

#include <string>

#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "gym/GameManager.h"
#include "gym/PlayerController.h"
#include "services/SendEventFirebase.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;
using eng::Debug;

// On false, `gender` is left as the caller set it, so the result must be tested before using it.
bool ShopActions::CurrentClient(Gender& gender) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return false;
    gender = gm->gender();
    return true;
}

int ShopActions::CharLevel() {
    PlayerController* pc = PlayerController::Instance.get();
    return pc ? pc->CharLevel : 0;
}

namespace {

using Gender = EnumGame::Gender;

// Takes the price from the current client's wallet, if it holds that much.
PurchaseOutcome Pay(int price, Gender& gender) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return PurchaseOutcome::NoClient;
    gender = gm->gender();
    // A negative price is refused because subtracting it would add diamonds. A wallet of exactly
    // the price is enough: 50 pays for 50, 49 does not.
    if (price < 0 || Prefs::GetDiamondCurent(gender) < price) return PurchaseOutcome::NotEnoughDiamonds;
    gm->DecreaseDiamond(price);
    return PurchaseOutcome::Bought;
}

// Pays `price` diamonds of the current client and, in the same store batch, writes what they
// bought (`write` gets the client); then reports the spend under `reason`. Nothing is written
// when the client cannot pay.
template <class Write>
PurchaseOutcome PayAndWrite(int price, const char* reason, Gender& gender, Write write) {
    {
        // The inner braces end the batch before the spend is reported. Pay runs before `write` and
        // also fills in the gender that `write` receives.
        const Prefs::Batch batch;
        const PurchaseOutcome paid = Pay(price, gender);
        if (paid != PurchaseOutcome::Bought) return paid;
        write(gender);
    }
    SendEventFirebase::SendEvent_spent_gem(gender, reason, price);
    return PurchaseOutcome::Bought;
}

// The payload type must match what the listener unpacks: RoomManager reads OnShowItemDeco as an
// int.
void Post(EventID id, const std::any& payload) {
    GameManager* gm = GameManager::Instance.get();
    EventDispatcherExtension::PostEvent(gm, id, payload);
}

}  // namespace

PurchaseOutcome ShopActions::BuyRoom(const RoomDecors& room, PurchasePlace place) {
    // Asked before paying, so a second confirmation costs nothing.
    if (Prefs::CheckUnlockRoom(room.idRoom)) return PurchaseOutcome::AlreadyOwned;
    Gender g{};
    const PurchaseOutcome paid =
        PayAndWrite(room.priceRoom, "buy_room_decor", g, [&](Gender) { Prefs::UnlockRoom(room.idRoom); });
    if (paid != PurchaseOutcome::Bought) return paid;
    Debug::Log("room " + std::to_string(room.idRoom) + " bought for " + std::to_string(room.priceRoom) + " diamonds");
    // The spend itself is reported for both places by PayAndWrite; only this detailed report
    // depends on the place.
    if (place == PurchasePlace::Shop) SendEventFirebase::SendEvent_buy_decoration_room(g, CharLevel(), room.idRoom);
    return PurchaseOutcome::Bought;
}

PurchaseOutcome ShopActions::BuyDecoration(int idRoom, const ItemDeco& deco) {
    if (!Prefs::CheckUnlockRoom(idRoom)) return PurchaseOutcome::RoomLocked;
    if (Prefs::CheckUnlockDeco(idRoom, deco._id)) return PurchaseOutcome::AlreadyOwned;
    Gender g{};
    const PurchaseOutcome paid =
        PayAndWrite(deco._price, "buy_decor", g, [&](Gender) { Prefs::UnlockDeco(idRoom, deco._id); });
    if (paid != PurchaseOutcome::Bought) return paid;
    SendEventFirebase::SendEvent_buy_decoration_item(g, CharLevel(), deco._name);
    // RoomManager first reloads the owned decorations and then drops this one in, so the unlock
    // has to be saved by now.
    Post(EventID::OnShowItemDeco, deco._id);
    return PurchaseOutcome::Bought;
}

PurchaseOutcome ShopActions::BuyAccessory(const ItemAcc& acc, bool wornAfter, PurchasePlace place) {
    Gender g{};
    // The client is needed before paying because accessories are owned per client.
    if (!CurrentClient(g)) return PurchaseOutcome::NoClient;
    if (Prefs::CheckUnlockAcc(g, acc._id)) return PurchaseOutcome::AlreadyOwned;
    const PurchaseOutcome paid = PayAndWrite(acc._price, "buy_accessory", g, [&](Gender payer) {
        Prefs::UnlockAcc(payer, acc._id);
        Prefs::EquipItemAcc(payer, acc._id, wornAfter ? 1 : 0);  // whether it is worn, in the same batch
    });
    if (paid != PurchaseOutcome::Bought) return paid;
    if (place == PurchasePlace::Shop) SendEventFirebase::SendEvent_buy_accessories_success(g, CharLevel(), acc._name);
    // The second field is the reverse of worn: an accessory bought to be worn sends false.
    Post(EventID::OnUseSkin, MessagerSkin{acc._id, !wornAfter});
    return PurchaseOutcome::Bought;
}

// There is no ownership to test here, so each successful call pays again and sets the water to the
// full amount.
PurchaseOutcome ShopActions::BuyFullWater(int cost) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return PurchaseOutcome::NoClient;
    Gender g{};
    return PayAndWrite(cost, "buy_water", g,
                       [gm](Gender payer) { Prefs::_SetWater(payer, static_cast<float>(gm->timeFullWater)); });
}

PurchaseOutcome ShopActions::BuyFullStamina(int cost) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return PurchaseOutcome::NoClient;
    Gender g{};
    return PayAndWrite(cost, "buy_stamina", g, [gm](Gender payer) { Prefs::_SetStamina(payer, gm->timeFullStamina); });
}

bool ShopActions::SelectRoom(int idRoom) {
    if (!Prefs::CheckUnlockRoom(idRoom)) return false;
    // Only saves the choice; showing the room is left to RoomManager.
    Prefs::_roomSelect(idRoom);
    return true;
}

void ShopActions::WearAccessory(int id, bool worn) {
    Gender g{};
    if (!CurrentClient(g)) return;
    if (Prefs::CheckUnlockAcc(g, id)) Prefs::EquipItemAcc(g, id, worn ? 1 : 0);
    // Posted whether or not the accessory is owned, which is what makes the preview work.
    Post(EventID::OnUseSkin, MessagerSkin{id, !worn});
}

}  // namespace ironpulse
