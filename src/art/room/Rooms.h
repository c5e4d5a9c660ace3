#pragma once
// The five rooms the client can train in, each built distinctly: its walls, floor and
// ceiling, its windows, its furniture, its own light and a television on the wall. Room 0
// is the home gym; the others are a boxing club, a beach club, a city loft and a champions'
// arena. The decorations bought for a room are objects of their own (AddDecor).
#include <string>

#include "art/room/DecorMeshes.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace ironpulse::art {

inline constexpr int kRoomCount = 5;

struct RoomArt {
    eng::GameObject* root = nullptr;
    eng::GameObject* tv = nullptr;              // the television (an Animator goes here)
    eng::MeshRenderer* tvScreen = nullptr;      // its screen, whose colour shows the programme
};

// Room `index` (0..4) as an object named "Room<index>" under `parent`, shown.
RoomArt BuildRoom(int index, eng::GameObject* parent);

// A decoration as its own object under `room`: at `at` (on the floor, or the middle of a
// wall piece's back), turned by `yaw` degrees about the vertical.
eng::GameObject* AddDecor(eng::GameObject* room, const std::string& name, DecorKind kind, eng::Color main,
                          eng::Color accent, eng::Vector3 at, float yaw);

}  // namespace ironpulse::art
