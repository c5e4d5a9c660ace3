#pragma once
// Soft shadows of the figures and what they hold: the casters' depth as the light sees it,
// drawn into a square depth texture fitted tightly round them, then read back on the ground
// by one receiver quad laid under their shadows (several filtered lookups a pixel, so the
// edge is soft). Only the ground's pixels near the figures pay for the lookups; the room
// keeps its cheap per-vertex light. The blob under each figure stays the fallback for weak
// devices (the light's `shadows` switch).
#include <memory>
#include <span>
#include <string>

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Transform.h"

namespace eng::gl {

// A bounding sphere of one caster, world space.
struct CasterBounds {
    Vector3 centre;
    float radius = 0;
};

// Where the light's depth picture is taken and where its shadows land on the ground.
struct ShadowVolume {
    bool valid = false;
    Matrix4 lightViewProjection = Matrix4::Identity();  // world to the map's clip space
    float ground = 0;  // height of the receiving plane
    // The ground rect that can be shaded (y = ground), laid along the light: a corner and its
    // two edges, the first along the light's way across the ground.
    Vector3 receiverCorner, receiverAlong, receiverAcross;
    float texelWorld = 0;              // width of one map texel, world units
    float depthRange = 1;              // world units from the map's near plane to its far one
    bool soft = true;                  // read back with a filtered edge, or crisp
};

// Fits the light's orthographic box round the casters and the ground their shadows reach
// along `lightDirection` (where light travels, pointing down). Invalid when nothing casts or
// the light does not come down onto the ground.
ShadowVolume FitShadowVolume(std::span<const CasterBounds> casters, Vector3 lightDirection, float ground, int mapSize);

// A coarse copy of a skinned mesh's triangles for the map: the vertices that fall in one
// `cell` (mesh units) and follow the same bone most are drawn as one, and triangles left
// with no area are dropped. The shadow's soft edge is wider than a cell, so the shadow looks
// the same for a fraction of the work. The indices point into the mesh's own vertices.
std::vector<std::uint32_t> CoarseCasterIndices(const Mesh& mesh, float cell);
// The cell the figures go into the map with (mesh units): the map's soft edge is as wide, so
// the shadow on the floor looks as it did with every triangle, a third of them drawn.
inline constexpr float kCoarseCasterCell = 0.03f;

class ShadowMap {
public:
    static constexpr int kSize = 1024;

    // Needs a current context; nullptr with the reason when the map or its programs cannot be made.
    static std::unique_ptr<ShadowMap> Create(bool es, std::string* error);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the depth target and clears it; the casters are drawn next with the light's
    // matrix. End() puts back the framebuffer, viewport and scissor that were bound.
    void Begin();
    void End();
    // The ground quad of `volume`, darkened by `strength` where the map says a caster is in
    // the way; drawn blended, tested against the depth already there.
    void DrawReceiver(const ShadowVolume& volume, const float* viewProjection, float strength);
    // Surfaces that take shadows too (mats, benches): UseSurfaces once, then for each one its
    // model matrix and its own vertex array (positions at location 0) drawn by the caller.
    void UseSurfaces(const ShadowVolume& volume, const float* viewProjection, float strength);
    void SurfaceModel(const float* model);

    struct Impl;

private:
    explicit ShadowMap(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::gl
