#pragma once
// The skinned tube a Tether hangs on its bones: `strands` strands of `segments` segments;
// ring i of strand k rides bone TetherBoneName(k, i). In the bind pose each strand runs
// straight along +z, ring i at z = i × 0.1, so a bone placed on a point of the strand with
// its forward axis along it sets that ring across the strand there.
#include <string>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace ironpulse::art {

std::string TetherBoneName(int strand, int index);
eng::MeshPtr TetherMesh(int strands, int segments, float radius, eng::Color color, int sides = 8);

}  // namespace ironpulse::art
