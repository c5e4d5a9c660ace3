/*
 * Renders each requested figure into a reusable offscreen target, then copies it into its box on
 * an atlas page. Draw asks Fit for a target large enough, lets the mesh and particle passes fill
 * it, clears the box through a second framebuffer and blits the picture inside the border. The GL
 * objects live in Impl between frames, so a GL context must be current when Draw runs and when an
 * Impl that has drawn is destroyed.
 */
#include "platform/gl/CachedFigurePass.h"

#include "platform/gl/GlApi.h"

#include <algorithm>

#include "platform/gl/MeshPass.h"
#include "platform/gl/ParticlePass.h"
#include "platform/gl/Renderer.h"

namespace eng::gl {

struct CachedFigurePass::Impl {
    // The figure's own target, as large as the largest picture drawn so far.
    GLuint target = 0, color = 0, depth = 0;
    // Size of both attachments, 0 while there is no target.
    int w = 0, h = 0;
    // Frames an atlas page is attached to, to clear a picture's border and copy it in.
    GLuint page = 0;

    ~Impl() { Drop(); }
    void Drop() {
        if (target) glDeleteFramebuffers(1, &target);
        if (page) glDeleteFramebuffers(1, &page);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        // Zeroed names make a second Drop harmless, and a target of 0 makes the next Fit build
        // afresh.
        target = page = color = depth = 0;
        w = h = 0;
    }
    // Both attachments the same size: WebGL 2 wants that of a complete framebuffer.
    bool Fit(int needW, int needH) {
        if (target && needW <= w && needH <= h) return true;
        // Each side only grows: a 100 x 200 target asked for 150 x 50 becomes 150 x 200, so
        // figures of different shapes do not force a rebuild in turn.
        const int nw = std::max(needW, w), nh = std::max(needH, h);
        Drop();
        glGenFramebuffers(1, &target);
        glGenFramebuffers(1, &page);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, nw, nh);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, nw, nh);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Nothing half-built is kept, so the caller skips this picture and a later call starts
        // over.
        if (!complete) {
            Drop();
            return false;
        }
        w = nw;
        h = nh;
        return true;
    }
};

CachedFigurePass::CachedFigurePass() : impl_(std::make_unique<Impl>()) {}
CachedFigurePass::~CachedFigurePass() = default;

void CachedFigurePass::Draw(const FrameData& frame, const std::vector<unsigned>& pages, MeshPass& meshes,
                            ParticlePass& particles, RenderStats& stats) {
    if (frame.bakeCount == 0) return;
    Impl& m = *impl_;
    // glClear obeys the colour and depth masks, so both must be open before the first clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (std::size_t i = 0; i < frame.bakeCount; ++i) {
        const FigureBake& b = frame.bakes[i];
        if (b.page < 0 || static_cast<std::size_t>(b.page) >= pages.size()) continue;
        const int x = b.box[0], y = b.box[1], bw = b.box[2], bh = b.box[3];
        const int pw = bw - 2, ph = bh - 2;  // the picture inside its one-texel border
        if (pw <= 0 || ph <= 0 || !m.Fit(pw, ph)) continue;

        glBindFramebuffer(GL_FRAMEBUFFER, m.target);
        glViewport(0, 0, pw, ph);
        glEnable(GL_SCISSOR_TEST);
        // The target may be larger than this picture; the scissor keeps the clear to the part in
        // use.
        glScissor(0, 0, pw, ph);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        meshes.Draw(b.meshes, stats);
        // Drawn after the meshes, whose depth is then in the target to hide particles behind them.
        particles.Draw(b.meshes, stats);

        glBindFramebuffer(GL_FRAMEBUFFER, m.page);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pages[static_cast<std::size_t>(b.page)], 0);
        glEnable(GL_SCISSOR_TEST);
        // The clear covers the whole box, border included. A box of 10, 20, 34, 66 holds a 32 x 64
        // picture, which the blit puts at x 11 to 43 and y 21 to 85.
        glScissor(x, y, bw, bh);
        // Set again because the clear depends on it and the passes above have drawn in between.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.page);
        // Flipped: the picture's top row lands on the region's first row.
        glBlitFramebuffer(0, 0, pw, ph, x + 1, y + 1 + ph, x + 1 + pw, y + 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m.page);
        // Texture 0 detaches the page, so the framebuffer does not hold on to an atlas texture
        // after the copy.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        ++stats.figureRenders;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng::gl
