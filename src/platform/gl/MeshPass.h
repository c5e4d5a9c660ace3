#pragma once
// The 3D pass: meshes uploaded once and kept by the mesh's id, skinned on the GPU from one
// uniform block of bone matrices per skeleton (bound once for a body and all its outfit
// pieces), blend shapes re-blended on the CPU only when a weight changes, lit with a soft
// toon ramp and rim; then outlines, shadows (a shadow map's, or blobs) and see-through surfaces.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gl/FrameData.h"

namespace eng::gl {

struct RenderStats;
struct GlLimits;

class MeshPass {
public:
    // Needs a current context; nullptr with the reason when a program does not build.
    static std::unique_ptr<MeshPass> Create(bool es, const GlLimits& limits, std::string* error);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Before the frame's own framebuffer is touched: uploads the bone palettes and draws the
    // shadow map when the frame asks for one (switching targets mid-frame would make the
    // software rasteriser store and reload the whole picture).
    void Prepare(const MeshFrame& frame, RenderStats& stats);
    // Draws into the bound framebuffer and viewport; clears depth first. A frame not prepared
    // (a figure view) uploads its palettes here and keeps the blobs.
    void Draw(const MeshFrame& frame, RenderStats& stats);

    // Meshes and blended copies held on the GPU now.
    std::size_t meshesCached() const;
    std::size_t blendedCached() const;
    // Blend-shape re-blends done so far (they happen only when a weight changes).
    std::uint64_t reblends() const;

    struct Impl;

private:
    explicit MeshPass(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::gl
