#pragma once
// The 3D pass: meshes uploaded once and kept by the mesh's id, skinned on the GPU from one
// uniform block of bone matrices per skeleton (bound once for a body and all its outfit
// pieces), blend shapes re-blended on the CPU only when a weight changes, lit with a soft
// toon ramp and rim; then outlines, blob shadows and see-through surfaces.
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

    // Draws into the bound framebuffer and viewport; clears depth first.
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
