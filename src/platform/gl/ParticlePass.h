#pragma once
// World particles in the 3D pass: each a soft round sprite facing the camera, tested against
// the depth the room and the figures left (hidden behind them, never hiding them), blended
// far to near. No GL type leaks out of this header.
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/FrameData.h"

namespace eng {
class ParticleSystem;
}

namespace eng::gl {

struct RenderStats;

// The live particles of a world particle system, in world space (canvas particles add none).
void AppendWorldParticles(const ParticleSystem& system, std::vector<WorldParticle>& out);

class ParticlePass {
public:
    // Needs a current context; nullptr with the reason when the program does not build.
    static std::unique_ptr<ParticlePass> Create(bool es, std::string* error);
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Draws the frame's particles into the bound framebuffer, after the meshes of the same
    // frame (whose depth it tests against; with no meshes it clears the depth first).
    void Draw(const MeshFrame& frame, RenderStats& stats);

    struct Impl;

private:
    explicit ParticlePass(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::gl
