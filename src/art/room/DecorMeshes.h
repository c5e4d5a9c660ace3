#pragma once
// The room decorations as meshes, one per kind and colourway, made on first use and shared.
// Floor pieces stand on y = 0 with their front towards -z; wall pieces hang with their back
// on z = 0 and face -z.
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace ironpulse::art {

enum class DecorKind {
    Rug, Poster, FloorLamp, Plant, Clock, TrophyShelf, SpeedBag, Banner, NeonBolt, Bench, BeltStand,
    KettlebellRow, Surfboard, Lounger, SpeakerTower, NeonSun, Sofa, WeightRack, NeonHeart, NeonStar,
};

// Whether the kind hangs on a wall (placed by the wall's face) or stands on the floor.
bool IsWallDecor(DecorKind kind);
// Whether the kind glows (a neon sign): drawn mostly unlit.
bool IsGlowingDecor(DecorKind kind);

eng::MeshPtr DecorMesh(DecorKind kind, eng::Color main, eng::Color accent);

// Appends every triangle of `mesh` to `b`, moved by `offset` and turned by `yaw` degrees.
class MeshBuilder;
void AppendMesh(MeshBuilder& b, const eng::Mesh& mesh, eng::Vector3 offset, float yaw = 0);

}  // namespace ironpulse::art
