#pragma once
// The gym's five rooms with their decorations and televisions, under the room manager.
#include "engine/GameObject.h"

namespace ironpulse {

class RoomManager;

// Builds "GymRoom" (the room manager) with Room0..Room4 below it; every decoration of a
// room is its own object "Room<r>/Decor<k>", hidden until the manager shows it.
RoomManager* BuildGymRooms(eng::GameObject* parent = nullptr);

}  // namespace ironpulse
