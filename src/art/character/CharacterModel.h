#pragma once
// A client's meshes, made once per process and shared: the body (skin, face) and every
// outfit piece, each skinned to the same skeleton and carrying the body's blend shapes.
#include <array>
#include <string>
#include <vector>

#include "art/character/BodyCage.h"
#include "art/character/CharacterRig.h"
#include "art/character/OutfitLook.h"
#include "engine/Mesh.h"

namespace ironpulse::art {

struct PieceMesh {
    eng::MeshPtr mesh;
    // Per piece vertex: the body vertex it is an offset of, or -1 (buttons, hair tufts).
    std::vector<int> bodyVertex;
};

class CharacterModel {
public:
    explicit CharacterModel(const CharacterRig& rig);
    const CharacterRig& rig() const { return cage_.rig(); }
    const eng::MeshPtr& body() const { return body_; }
    // Eyes, lids and lashes, brows, mouth: a small mesh of its own with the "effort" and
    // "blink" shapes, so moving the face never re-blends the whole body.
    const eng::MeshPtr& face() const { return face_; }
    // The piece's mesh, built on first use and kept.
    const PieceMesh& Piece(const OutfitLook& look) const;

private:
    PieceMesh BuildPiece(const OutfitLook& look) const;
    void AddFace(MeshBuilder& body, MeshBuilder& face) const;
    // Fingers and thumbs, relaxed, with the grip shape that closes them on a held bar.
    void AddHands(MeshBuilder& b) const;
    // The deltas of the body surface vertex of `part` nearest `p`: small pieces stuck on
    // the body ride along with its shapes.
    ShapeDeltas Follow(Part part, eng::Vector3 p) const;
    float FrontZ(Part part, float x, float y) const;

    BodyCage cage_;
    eng::MeshPtr body_, face_;
    std::array<std::vector<int>, kPartCount> bodyVertexOf_;  // per part: surface vertex -> body vertex
    std::array<std::vector<eng::Vector3>, kPartCount> surface_;
    std::array<std::vector<ShapeDeltas>, kPartCount> surfaceDeltas_;
    mutable std::vector<std::pair<std::string, PieceMesh>> pieces_, cuts_;
};

// Both clients, made on first use.
const CharacterModel& BoyModel();
const CharacterModel& GirlModel();
const CharacterModel& ModelFor(bool girl);

}  // namespace ironpulse::art
