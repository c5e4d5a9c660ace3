#pragma once
// The exercise props and furniture as meshes. Held props are modelled around the grip
// (the hand's prop anchor); furniture stands on the floor of its exercise's place in
// the character's own space (facing -z). Weight props grow with the weight level.
#include "art/character/FigurePose.h"  // the furniture heights the poses lean on
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace ironpulse::art {

enum class PropKind {
    Dumbbell, Kettlebell, Barbell, Plate, AnkleWeight, Band, Rope, Sled,
    Mat, Bench, Box, Step, PullBar, LegPressFrame, Post,
    Belt,  // a dip belt round the hips and the chain down to the plate it carries
    GripPlate,  // a plate with a hand-hole at each side, held at its rim in both hands
};
// How far below the hips a belt's plate hangs (its centre), and how far in front.
inline constexpr float kBeltDrop = 0.42f, kBeltReach = 0.2f;
// Where a held prop rides: a hand, between the hands, on the body or on the ankles.
enum class PropAttach { Place, RightHand, LeftHand, HandsMid, Shoulders, Chest, Hips, Back, Lap, Belt, FeetMid, Ankles };


// Made on first use and shared; `size` is the weight level's scale (about 0.6 .. 2).
eng::MeshPtr PropMesh(PropKind kind, float size, eng::Color color, eng::Color accent, bool upright = false);

}  // namespace ironpulse::art
