#pragma once
// Shows the room the client trains in and the decorations bought for it. The shop pages
// through the five rooms as a preview and shows any decoration of the viewed room for a
// moment; closing the shop brings back the selected room with only what is owned.
#include <any>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "manage/RoomDecors.h"

namespace ironpulse {

class RoomManager : public eng::Behaviour<RoomManager> {
public:
    static constexpr int kRoomCount = 5;
    static inline eng::Ref<RoomManager> Instance;

    std::vector<eng::Ref<eng::Animator>> animTivi;  // the television of each room
    std::vector<eng::Ref<eng::GameObject>> arRoom;  // the room objects, by index
    std::vector<RoomDecors> arRoomDecors;           // the rooms' records, by index
    eng::Ref<eng::GameObject> roomCurrent;
    int currentRoomID = 0;  // the room being viewed: the selected one, or the shop's preview
    eng::Ref<eng::ParticleSystem> fx_show;
    float dropHeight = 3;     // a new decoration drops in from this far above its place
    float dropDuration = 0.5f;

    static std::vector<RoomDecors>& ArRoomDecors();
    // The record of the room shown (nullptr before any is shown).
    RoomDecors* roomDecoCurrent();
    // The record of room `id`, or nullptr outside 0..4.
    RoomDecors* Room(int id);
    // The selected room as saved, or 0 when the store holds a room that does not exist.
    static int SelectedRoom();
    static int Wrap(int id) { return ((id % kRoomCount) + kRoomCount) % kRoomCount; }

    void ShowRoom(int id);
    void ShowCurrentRoom();
    void NextRoom();
    void PreviousRoom();
    void LoadItemDecoInRoom();
    void LoadTivi();
    void PlayShowEffect(eng::Vector3 position);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MergePrices();
    void OnChangeMusicHandle(const std::any&);
    void OnLoadItemDecoHandle(const std::any&);
    void OnShowItemDecoHandle(const std::any& payload);
    void OnReloadCloseShopHandle(const std::any&);
    int shownRoom_ = -1;
};

}  // namespace ironpulse
