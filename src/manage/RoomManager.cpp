/*
 * Shows one room object at a time and, inside it, the decorations that are owned. Start and the
 * paging methods go through ShowRoom, which switches the objects, records the index in shownRoom_
 * and then refreshes the televisions and decorations. Shop and music events arrive through the
 * dispatcher between OnEnable and OnDisable. ShowRoom leaves currentRoomID alone, so a caller that
 * pages must set it too.
 */
#include "manage/RoomManager.h"

#include <algorithm>
#include <string>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;
using eng::Debug;

namespace {
std::vector<RoomDecors> noRooms;
// The television's "run" and "idle" follow the music switch (0 on).
constexpr const char* kMusicKey = "musicState";
}  // namespace

// Without a manager, callers share one empty list by reference: they may loop over it but should
// add nothing to it.
std::vector<RoomDecors>& RoomManager::ArRoomDecors() { return Instance ? Instance->arRoomDecors : noRooms; }

RoomDecors* RoomManager::Room(int id) {
    // The limit is the number of records set, not kRoomCount. The pointer leads into arRoomDecors
    // and lasts only until that vector is resized.
    if (id < 0 || static_cast<std::size_t>(id) >= arRoomDecors.size()) return nullptr;
    return &arRoomDecors[static_cast<std::size_t>(id)];
}

RoomDecors* RoomManager::roomDecoCurrent() { return Room(shownRoom_); }

int RoomManager::SelectedRoom() {
    const int id = Prefs::_roomSelect();
    return id >= 0 && id < kRoomCount ? id : 0;
}

void RoomManager::Awake() { Instance = this; }

// The remote table prices the rooms and, row by row, their decorations. The loader has
// refused a table whose rows do not fit the rooms, so a row found here covers its room.
void RoomManager::MergePrices() {
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    if (!data) return;
    for (RoomDecors& room : arRoomDecors) {
        auto row = std::find_if(data->roomDecors.begin(), data->roomDecors.end(),
                                [&](const RoomsDeco& r) { return r.idRoom == room.idRoom; });
        if (row == data->roomDecors.end()) continue;
        room.priceRoom = row->priceRoom;
        // Decorations are matched by position, up to the shorter list: with 6 decorations and 4
        // prices, the first 4 would be repriced and the last 2 would keep the scene's price.
        const std::size_t n = std::min(room.itemDecors.size(), row->itemDecorations.size());
        for (std::size_t k = 0; k < n; ++k) room.itemDecors[k]._price = row->itemDecorations[k].priceDeco;
    }
}

void RoomManager::Start() {
    MergePrices();  // the scene has set the rooms by now
    const int selected = SelectedRoom();
    ShowRoom(selected);
    currentRoomID = selected;
}

// Each listener added here has its removal in OnDisable; a new event needs both lines.
void RoomManager::OnEnable() {
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::OnChangeMusic, MakeCallback(this, &RoomManager::OnChangeMusicHandle));
    bus->RegisterListener(EventID::OnLoadItemDeco, MakeCallback(this, &RoomManager::OnLoadItemDecoHandle));
    bus->RegisterListener(EventID::OnShowItemDeco, MakeCallback(this, &RoomManager::OnShowItemDecoHandle));
    bus->RegisterListener(EventID::OnReloadCloseShop, MakeCallback(this, &RoomManager::OnReloadCloseShopHandle));
}

void RoomManager::OnDisable() {
    if (!EventDispatcher::HasInstance()) return;
    auto* bus = EventDispatcher::Instance();
    bus->RemoveListener(EventID::OnChangeMusic, MakeCallback(this, &RoomManager::OnChangeMusicHandle));
    bus->RemoveListener(EventID::OnLoadItemDeco, MakeCallback(this, &RoomManager::OnLoadItemDecoHandle));
    bus->RemoveListener(EventID::OnShowItemDeco, MakeCallback(this, &RoomManager::OnShowItemDecoHandle));
    bus->RemoveListener(EventID::OnReloadCloseShop, MakeCallback(this, &RoomManager::OnReloadCloseShopHandle));
}

void RoomManager::ShowRoom(int id) {
    // A room needs both an object and a record. The test comes before anything is hidden, so a bad
    // id leaves the present room on screen.
    if (id < 0 || static_cast<std::size_t>(id) >= arRoom.size() || !Room(id)) {
        Debug::LogError("RoomManager.ShowRoom: there is no room " + std::to_string(id));
        return;
    }
    for (const auto& room : arRoom)
        if (room) room->SetActive(false);
    roomCurrent = arRoom[static_cast<std::size_t>(id)];
    if (roomCurrent) roomCurrent->SetActive(true);
    // Set before LoadItemDecoInRoom, which finds its room through shownRoom_.
    shownRoom_ = id;
    LoadTivi();
    LoadItemDecoInRoom();
}

void RoomManager::ShowCurrentRoom() { ShowRoom(SelectedRoom()); }

void RoomManager::NextRoom() {
    // Past the last room, 4 + 1 = 5 wraps to 0.
    currentRoomID = Wrap(currentRoomID + 1);
    ShowRoom(currentRoomID);
}

void RoomManager::PreviousRoom() {
    // Before the first room, -1 % 5 is -1 in C++, and adding 5 inside Wrap makes it 4.
    currentRoomID = Wrap(currentRoomID - 1);
    ShowRoom(currentRoomID);
}

// Owned decorations show, every other one hides: this also ends any preview.
void RoomManager::LoadItemDecoInRoom() {
    RoomDecors* room = roomDecoCurrent();
    if (!room) return;
    for (const ItemDeco& deco : room->itemDecors) {
        if (!deco.objDecor) continue;
        // Killing with true finishes a running drop at its end position. Stopped halfway, the
        // decoration would stay in the air and the next drop would take that height for its home.
        eng::DOKill(&deco.objDecor->transform, true);
        deco.objDecor->SetActive(Prefs::CheckUnlockDeco(room->idRoom, deco._id));
    }
}

void RoomManager::LoadTivi() {
    const bool musicOn = eng::World::Get().prefs().GetInt(kMusicKey, 0) == 0;
    for (const auto& tv : animTivi)
        if (tv) tv->Play(musicOn ? "run" : "idle");
}

void RoomManager::PlayShowEffect(eng::Vector3 position) {
    if (!fx_show) return;
    fx_show->transform().SetPosition(position);
    fx_show->gameObject()->SetActive(true);
    // Stopping first lets the burst start afresh when another decoration is shown while the last
    // burst still plays.
    fx_show->Stop(true);
    fx_show->Play();
}

void RoomManager::OnChangeMusicHandle(const std::any&) { LoadTivi(); }
void RoomManager::OnLoadItemDecoHandle(const std::any&) { LoadItemDecoInRoom(); }
void RoomManager::OnReloadCloseShopHandle(const std::any&) { LoadItemDecoInRoom(); }

// A decoration bought or tapped in the shop drops into its place with a burst, and the
// camera turns to where it is best seen.
void RoomManager::OnShowItemDecoHandle(const std::any& payload) {
    // Ends the previous preview and its drop first, so the position read below is the resting one.
    LoadItemDecoInRoom();
    Debug::Log("show decorrrrr");
    RoomDecors* room = roomDecoCurrent();
    // The payload is only the index within a room, so it is looked up in the room now shown.
    const int d = PayloadAs<int>(payload);
    if (!room || d < 0 || static_cast<std::size_t>(d) >= room->itemDecors.size()) return;
    const ItemDeco& deco = room->itemDecors[static_cast<std::size_t>(d)];
    if (deco.objDecor) {
        eng::Transform* t = &deco.objDecor->transform;
        // Played before the lift, so the burst appears where the decoration lands.
        PlayShowEffect(t->position());
        deco.objDecor->SetActive(true);
        const eng::Vector3 home = t->localPosition;
        // With the default dropHeight, a home height of 1 starts the fall at 4 and ends it back at
        // 1.
        t->localPosition = home + eng::Vector3{0, dropHeight, 0};
        eng::DOLocalMove(t, home, dropDuration).SetEase(eng::Ease::OutBounce);
    }
    // Sent even when the decoration has no object: the camera still turns.
    EventDispatcherExtension::PostEvent(this, EventID::OnCamLookAt, deco.rotateView);
}

}  // namespace ironpulse
