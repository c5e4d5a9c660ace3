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
    if (price < 0 || Prefs::GetDiamondCurent(gender) < price) return PurchaseOutcome::NotEnoughDiamonds;
    gm->DecreaseDiamond(price);
    return PurchaseOutcome::Bought;
}

void Post(EventID id, const std::any& payload) {
    GameManager* gm = GameManager::Instance.get();
    EventDispatcherExtension::PostEvent(gm, id, payload);
}

}  // namespace

PurchaseOutcome ShopActions::BuyRoom(const RoomDecors& room, PurchasePlace place) {
    if (Prefs::CheckUnlockRoom(room.idRoom)) return PurchaseOutcome::AlreadyOwned;
    Gender g{};
    {
        const Prefs::Batch batch;  // the diamonds and the room, saved whole
        const PurchaseOutcome paid = Pay(room.priceRoom, g);
        if (paid != PurchaseOutcome::Bought) return paid;
        Prefs::UnlockRoom(room.idRoom);
    }
    Debug::Log("room " + std::to_string(room.idRoom) + " bought for " + std::to_string(room.priceRoom) + " diamonds");
    SendEventFirebase::SendEvent_spent_gem(g, "buy_room_decor", room.priceRoom);
    if (place == PurchasePlace::Shop) SendEventFirebase::SendEvent_buy_decoration_room(g, CharLevel(), room.idRoom);
    return PurchaseOutcome::Bought;
}

PurchaseOutcome ShopActions::BuyDecoration(int idRoom, const ItemDeco& deco) {
    if (!Prefs::CheckUnlockRoom(idRoom)) return PurchaseOutcome::RoomLocked;
    if (Prefs::CheckUnlockDeco(idRoom, deco._id)) return PurchaseOutcome::AlreadyOwned;
    Gender g{};
    {
        const Prefs::Batch batch;  // the diamonds and the decoration, saved whole
        const PurchaseOutcome paid = Pay(deco._price, g);
        if (paid != PurchaseOutcome::Bought) return paid;
        Prefs::UnlockDeco(idRoom, deco._id);
    }
    SendEventFirebase::SendEvent_spent_gem(g, "buy_decor", deco._price);
    SendEventFirebase::SendEvent_buy_decoration_item(g, CharLevel(), deco._name);
    Post(EventID::OnShowItemDeco, deco._id);
    return PurchaseOutcome::Bought;
}

PurchaseOutcome ShopActions::BuyAccessory(const ItemAcc& acc, bool wornAfter, PurchasePlace place) {
    Gender g{};
    if (!CurrentClient(g)) return PurchaseOutcome::NoClient;
    if (Prefs::CheckUnlockAcc(g, acc._id)) return PurchaseOutcome::AlreadyOwned;
    {
        const Prefs::Batch batch;  // the diamonds, the accessory and whether it is worn, saved whole
        const PurchaseOutcome paid = Pay(acc._price, g);
        if (paid != PurchaseOutcome::Bought) return paid;
        Prefs::UnlockAcc(g, acc._id);
        Prefs::EquipItemAcc(g, acc._id, wornAfter ? 1 : 0);
    }
    SendEventFirebase::SendEvent_spent_gem(g, "buy_accessory", acc._price);
    if (place == PurchasePlace::Shop) SendEventFirebase::SendEvent_buy_accessories_success(g, CharLevel(), acc._name);
    Post(EventID::OnUseSkin, MessagerSkin{acc._id, !wornAfter});
    return PurchaseOutcome::Bought;
}

PurchaseOutcome ShopActions::BuyFullWater(int cost) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return PurchaseOutcome::NoClient;
    Gender g{};
    {
        const Prefs::Batch batch;  // the diamonds and the water, saved whole
        const PurchaseOutcome paid = Pay(cost, g);
        if (paid != PurchaseOutcome::Bought) return paid;
        Prefs::_SetWater(g, static_cast<float>(gm->timeFullWater));
    }
    SendEventFirebase::SendEvent_spent_gem(g, "buy_water", cost);
    return PurchaseOutcome::Bought;
}

PurchaseOutcome ShopActions::BuyFullStamina(int cost) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return PurchaseOutcome::NoClient;
    Gender g{};
    {
        const Prefs::Batch batch;  // the diamonds and the stamina, saved whole
        const PurchaseOutcome paid = Pay(cost, g);
        if (paid != PurchaseOutcome::Bought) return paid;
        Prefs::_SetStamina(g, gm->timeFullStamina);
    }
    SendEventFirebase::SendEvent_spent_gem(g, "buy_stamina", cost);
    return PurchaseOutcome::Bought;
}

bool ShopActions::SelectRoom(int idRoom) {
    if (!Prefs::CheckUnlockRoom(idRoom)) return false;
    Prefs::_roomSelect(idRoom);
    return true;
}

void ShopActions::WearAccessory(int id, bool worn) {
    Gender g{};
    if (!CurrentClient(g)) return;
    if (Prefs::CheckUnlockAcc(g, id)) Prefs::EquipItemAcc(g, id, worn ? 1 : 0);
    Post(EventID::OnUseSkin, MessagerSkin{id, !worn});
}

}  // namespace ironpulse
