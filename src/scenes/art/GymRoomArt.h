#pragma once
// The gym room drawn in code and in perspective: a planked floor with rubber mats,
// walls with windows, posters and a mirror, a ceiling with lights, and the equipment
// standing around (dumbbell rack, treadmill, punching bag, plate tree, water cooler,
// plants). The room is fixed in the world; the camera rig turning shows it from the side.
#include "engine/DrawList.h"

namespace ironpulse::art {

class GymRoomArt : public eng::Behaviour<GymRoomArt, eng::WorldDrawable> {
public:
    // Inner size of the room: x from -halfWidth to halfWidth, z from front to back, floor at 0.
    float halfWidth = 4.4f;
    float front = -6.5f;
    float back = 4.6f;
    float height = 4.2f;

    void Draw(eng::DrawList& list) const override;
};

}  // namespace ironpulse::art
