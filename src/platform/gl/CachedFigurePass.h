#pragma once
// Pictures of cached figure views, drawn into their places in the UI atlas only in the frames
// that ask for them: each figure into a small target of its own (colour and depth), then
// copied upside down into the atlas page (the atlas keeps images top row first), its border
// cleared. The UI pass then draws it as one more quad of its batch. Runs before the frame's
// own target is bound. No GL type leaks out of this header.
#include <memory>
#include <vector>

#include "platform/gl/FrameData.h"

namespace eng::gl {

class MeshPass;
class ParticlePass;
struct RenderStats;

class CachedFigurePass {
public:
    CachedFigurePass();
    ~CachedFigurePass();
    CachedFigurePass(const CachedFigurePass&) = delete;
    CachedFigurePass& operator=(const CachedFigurePass&) = delete;

    // `pages`: the atlas pages' texture names, by page. Leaves framebuffer 0 bound.
    void Draw(const FrameData& frame, const std::vector<unsigned>& pages, MeshPass& meshes, ParticlePass& particles,
              RenderStats& stats);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::gl
