#pragma once
// The diamond purchases of the shop, the store and the refill popups, as game-level actions: each checks the current
// client's diamonds, pays, writes every key in one store batch and then posts its event.
// The dialogs call these and show what they return; a test can call them without any HUD.
//
// Rooms and decorations are shared by both clients; accessories belong to one client.
// The diamonds always come from the wallet of the client being trained.
#include "data/EnumGame.h"
#include "manage/ItemAcc.h"
#include "manage/RoomDecors.h"

namespace ironpulse {

enum class PurchaseOutcome {
    Bought,
    NotEnoughDiamonds,  // nothing changed
    AlreadyOwned,       // confirmed twice: refused, nothing taken
    RoomLocked,         // a decoration of a room that is not owned
    NoClient,           // no game manager: nobody to pay
};

// Where a purchase was made: the shop reports it in more detail than the store.
enum class PurchasePlace { Shop, Store };

class ShopActions {
public:
    ShopActions() = delete;
    using Gender = EnumGame::Gender;

    // Room `room.idRoom` for `room.priceRoom` diamonds. Buying does not select it.
    static PurchaseOutcome BuyRoom(const RoomDecors& room, PurchasePlace place);
    // Decoration `deco._id` of room `idRoom` for `deco._price`; then OnShowItemDeco drops it in.
    static PurchaseOutcome BuyDecoration(int idRoom, const ItemDeco& deco);
    // Accessory `acc._id` of the current client for `acc._price` (the sale price while on
    // sale), saved as worn or not (`wornAfter`) in the same batch; then OnUseSkin.
    static PurchaseOutcome BuyAccessory(const ItemAcc& acc, bool wornAfter, PurchasePlace place);
    // The room shown in the gym; refused (false) for a room that is not owned.
    static bool SelectRoom(int idRoom);
    // Puts accessory `id` of the current client on or takes it off. Saved only when the
    // client owns it: on an accessory not owned this is a preview until the shop closes.
    static void WearAccessory(int id, bool worn);

    // A full tank of water, and full stamina, for `cost` diamonds of the current client.
    static PurchaseOutcome BuyFullWater(int cost);
    static PurchaseOutcome BuyFullStamina(int cost);

    // The client whose wallet pays, and its character level for the reports.
    static bool CurrentClient(Gender& gender);
    static int CharLevel();
};

}  // namespace ironpulse
