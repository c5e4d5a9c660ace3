#pragma once
// Triangle mesh as plain data, laid out the way a glTF primitive is: per-vertex
// positions, normals, UVs, colours, four bone indices and weights, triangle indices,
// named blend shapes (position and normal deltas of the same topology, applied before
// skinning) and the inverse bind matrices of the skin in palette order.
//
// A mesh is built once and then shared read-only (MeshPtr): the characters and every
// outfit piece are generated a single time and drawn by any number of renderers. The
// renderer caches its uploads by `id`, which Finish gives every finished mesh.
//
// Conventions: world and mesh space are left-handed (x right, y up, z forward, away
// from a camera with no rotation). A triangle's front face winds clockwise as seen
// from the front, so Cross(b - a, c - a) points out of the surface.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace eng {

struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions;  // one per vertex
    std::vector<Vector3> deltaNormals;    // one per vertex, may be empty (no normal change)
    std::vector<float> deltaOcclusion;    // one per vertex, may be empty (no change in the creases)
};

struct Bounds {
    Vector3 min{}, max{};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    void Encapsulate(Vector3 p);
};

class Mesh {
public:
    static constexpr int kMaxBones = 64;
    static constexpr int kBonesPerVertex = 4;
    using BoneIndices = std::array<uint8_t, kBonesPerVertex>;
    using BoneWeights = std::array<float, kBonesPerVertex>;

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;                 // empty or one per vertex
    std::vector<Color> colors;                // empty or one per vertex (multiplies the material colour)
    // Empty or one per vertex: how open the surface is there, 1 in the open and less in a
    // crease or under an arm, where less of the sky's light reaches; it darkens the lit colour.
    std::vector<float> occlusion;
    std::vector<BoneIndices> boneIndices;     // empty (rigid mesh) or one per vertex
    std::vector<BoneWeights> boneWeights;     // same length as boneIndices; each sums to 1
    std::vector<uint32_t> indices;            // three per triangle
    std::vector<BlendShape> blendShapes;
    std::vector<Matrix4> bindposes;           // inverse bind matrices, palette order
    std::vector<std::string> boneNames;       // palette order; what stitching binds by
    Bounds bounds;                            // of the base positions, set by Finish

    // Never 0 for a finished mesh; unique in the process.
    uint64_t id() const { return id_; }
    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool skinned() const { return !boneIndices.empty(); }

    // Index of the named blend shape, -1 when absent.
    int BlendShapeIndex(std::string_view shape) const;

    // Positions and normals with the blend shapes applied at `weights` (0..100 each, in
    // blend-shape order; missing entries count as 0). Normals come out unit length; the
    // occlusion (when asked for) comes out blended the same way, empty if the mesh has none.
    void Blend(std::span<const float> weights, std::vector<Vector3>& outPositions, std::vector<Vector3>& outNormals,
               std::vector<float>* outOcclusion = nullptr) const;

    // Smooth normals from the triangles (area weighted), for meshes built without them.
    void RecalculateNormals();
    // Every vertex's weights scaled to sum to 1 (all-zero weights go wholly to the first
    // listed bone, unused slots get index 0); indices past the palette are a fault caught by Validate.
    void NormalizeBoneWeights();
    // "" when the arrays agree with each other, else what is wrong.
    std::string Validate() const;

    // Normalises the weights, sets the bounds and the id; returns the shared, frozen mesh.
    // A mesh that fails Validate is still returned (so a fault shows as a wrong picture,
    // not a crash) and the reason is logged.
    static std::shared_ptr<const Mesh> Finish(Mesh&& mesh);

private:
    uint64_t id_ = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace eng
