#pragma once
// The OpenGL renderer: draws a painted frame in explicit passes (the world, then the UI)
// on an OpenGL 3.3 core or OpenGL ES 3.0 context, into the window's framebuffer or an
// own RGBA8 framebuffer object that can be read back. Shaders are written once in the
// subset both dialects share. No GL type leaks out of this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/FrameData.h"
#include "platform/gl/TextureAtlas.h"

namespace eng::gl {

class CachedFigurePass;
class MeshPass;
class ParticlePass;

struct RenderStats {
    std::size_t triangles = 0, drawCalls = 0;
    std::size_t shadowCasters = 0;  // meshes drawn into the shadow map (0: blobs, or nothing cast)
    std::size_t shadowTriangles = 0;  // their triangles (not counted in `triangles`)
    std::size_t figureRenders = 0;  // cached figure pictures drawn again this frame
    unsigned glError = 0;  // the first GL error the frame raised (0: none)
};

struct GlLimits {
    int maxTextureSize = 0, maxVertexUniformVectors = 0, maxUniformBlockSize = 0, maxSamples = 0;
};

class Renderer {
public:
    // Needs a current context; nullptr with the reason in `error` when it is too old or a
    // shader does not build.
    static std::unique_ptr<Renderer> Create(std::string* error);
    // The context it was made on must still be current.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    TextureAtlas& atlas() { return atlas_; }

    // Draws the frame into framebuffer `fbo` (0: the window's) of tw x th pixels.
    void Draw(const FrameData& frame, float canvasW, float canvasH, int tw, int th, unsigned fbo = 0);
    // Draws the frame into the renderer's own RGBA8 target of w x h pixels (made on first use
    // and when the size changes); false with the reason when the target cannot be made.
    bool DrawOffscreen(const FrameData& frame, float canvasW, float canvasH, int w, int h, std::string* error);
    // Copies the own target onto the window's framebuffer of tw x th pixels (for windows whose
    // framebuffer came without a depth buffer, which the world pass needs).
    void BlitToWindow(int tw, int th);
    // Reads the own target of the last DrawOffscreen back (RGBA8 rows, bottom row first).
    void ReadBack(std::vector<std::uint8_t>& rgba);

    // Waits until the GPU has done everything sent so far.
    void Finish();
    const RenderStats& stats() const { return stats_; }
    const GlLimits& limits() const { return limits_; }
    // "OpenGL 4.5 (Core Profile) Mesa 22.3.6 / llvmpipe ...": version and renderer strings.
    const std::string& description() const { return description_; }
    bool es() const { return es_; }
    const MeshPass& meshPass() const { return *meshes_; }

    struct Impl;

private:
    Renderer();
    bool MakeTarget(int w, int h, std::string* error);
    void FlushUploads();
    // Streams the batch into buffers `stream` and draws its index range [first, first + count).
    void Upload(const DrawBatch& batch, int stream);
    void DrawRange(const DrawBatch& batch, std::size_t first, std::size_t count);
    void DrawSegments(const FrameData& frame, const CanvasFit& fit);

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<CachedFigurePass> cachedFigures_;
    TextureAtlas atlas_;
    RenderStats stats_;
    GlLimits limits_;
    std::string description_;
    bool es_ = false;
};

}  // namespace eng::gl
