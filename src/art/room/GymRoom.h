#pragma once
// The gym room as meshes: a planked floor with a rubber training zone, cream walls with
// a blue wainscot, windows, posters and a mirror, and the equipment along the walls
// (boxing ring, dumbbell rack, treadmill, punching bag, plate tree, water cooler,
// plants). Three meshes (shell, glass, equipment), made once and shared.
#include "engine/GameObject.h"

namespace ironpulse::art {

struct RoomSize {
    float halfWidth = 4.4f;  // x from -halfWidth to halfWidth
    float front = -6.5f;     // z from front to back
    float back = 4.6f;
    float height = 4.2f;
};

// Adds the room's mesh objects under `room` (at the world origin, floor at y = 0).
void BuildGymRoom(eng::GameObject* room, const RoomSize& size = {});

}  // namespace ironpulse::art
