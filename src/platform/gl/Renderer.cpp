/*
 * Sets up the GL programs, buffers and passes, then draws each frame in layers: the painted world,
 * the 3D world and the UI. Draw first brings the atlas textures up to date and lets the cached
 * figures and the mesh pass do their preparation, and only then binds the target, fits the canvas
 * into it and paints. The passes share one GL state, so the flat program, blending and vertex
 * array are set again after the 3D passes have run. DrawOffscreen sends the same path into an own
 * framebuffer, which BlitToWindow and ReadBack then read. The context used in Create must be
 * current for all of it.
 */
#include "platform/gl/Renderer.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/CachedFigurePass.h"
#include "platform/gl/GlShader.h"
#include "platform/gl/MeshPass.h"
#include "platform/gl/ParticlePass.h"
#include "platform/gl/Shaders.h"

namespace eng::gl {

namespace {

constexpr int kStreams = 2;  // world, UI: each pass streams into its own buffers

std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return s ? s : "";
}

}  // namespace

// Fits the canvas whole and centred into the target, keeping its proportions. An 800x600 canvas in
// a 1000x600 target gets scale min(1.25, 1) = 1, so it covers 800x600 at x 100, y 0, and is boxed.
CanvasFit FitCanvas(float canvasW, float canvasH, int targetW, int targetH) {
    CanvasFit f;
    // Sizes below one are raised to one, so an empty canvas cannot divide by zero.
    canvasW = std::max(1.f, canvasW);
    canvasH = std::max(1.f, canvasH);
    targetW = std::max(1, targetW);
    targetH = std::max(1, targetH);
    f.scale = std::min(static_cast<float>(targetW) / canvasW, static_cast<float>(targetH) / canvasH);
    // Rounding could pass the target's edge by a pixel or shrink a thin canvas to nothing; the
    // clamp holds it between 1 and the target's size.
    f.w = std::clamp(static_cast<int>(std::lround(canvasW * f.scale)), 1, targetW);
    f.h = std::clamp(static_cast<int>(std::lround(canvasH * f.scale)), 1, targetH);
    f.x = (targetW - f.w) / 2;
    f.y = (targetH - f.h) / 2;
    f.boxed = f.w < targetW || f.h < targetH;
    return f;
}

struct Renderer::Impl {
    GLuint flat = 0;
    GLint canvasToClip = -1, atlasSampler = -1, depthStep = -1;
    GLuint vao[kStreams] = {}, vbo[kStreams] = {}, ibo[kStreams] = {};
    // One texture per atlas page, at the page's own number; FlushUploads keeps the two in step.
    std::vector<GLuint> pages;
    // The own target: colour and depth renderbuffers.
    GLuint fbo = 0, color = 0, depth = 0;
    int targetW = 0, targetH = 0;

    // GL ignores the name 0 in these array deletes, so this also serves a renderer whose Create
    // stopped early.
    ~Impl() {
        if (!pages.empty()) glDeleteTextures(static_cast<GLsizei>(pages.size()), pages.data());
        glDeleteBuffers(kStreams, vbo);
        glDeleteBuffers(kStreams, ibo);
        glDeleteVertexArrays(kStreams, vao);
        if (flat) glDeleteProgram(flat);
        DropTarget();
    }
    void DropTarget() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        // Zeroed names make a second call harmless, and the zeroed size keeps MakeTarget from
        // matching a target that is gone.
        fbo = color = depth = 0;
        targetW = targetH = 0;
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// The cached figures draw through the mesh and particle passes, so they go before them; the atlas
// textures and flat program go last.
Renderer::~Renderer() {
    cachedFigures_.reset();
    meshes_.reset();
    particles_.reset();
    impl_.reset();
}

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    const bool es = !GlIsDesktop();
    const int version = GlVersion();
    // The version is ten times the major number plus the minor, so 33 is 3.3; the message below
    // splits it again with / 10 and % 10.
    if (version < (es ? 30 : 33)) {
        if (error)
            *error = "OpenGL " + std::string(es ? "ES 3.0" : "3.3") + " or newer is needed, this context offers " +
                     std::to_string(version / 10) + "." + std::to_string(version % 10);
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->es_ = es;
    // ES contexts say "OpenGL ES 3.2 Mesa ...", desktop ones only "4.5 (Core Profile) Mesa ...".
    r->description_ = (es ? "" : "OpenGL ") + GlString(GL_VERSION) + " / " + GlString(GL_RENDERER);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &r->limits_.maxTextureSize);
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &r->limits_.maxVertexUniformVectors);
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &r->limits_.maxUniformBlockSize);
    glGetIntegerv(GL_MAX_SAMPLES, &r->limits_.maxSamples);
    // A page larger than the context's limit could not become a texture, so the atlas is replaced
    // by one with smaller pages while the caller cannot yet have put anything in it. A limit of 0
    // leaves the atlas as it is.
    if (r->limits_.maxTextureSize > 0 && r->limits_.maxTextureSize < r->atlas_.pageSize())
        r->atlas_ = TextureAtlas(r->limits_.maxTextureSize);

    Impl& m = *r->impl_;
    m.flat = LinkProgram(shaders::kFlatVertex, shaders::kFlatFragment, es, "", error);
    // On this and the later failures, `r` goes out of scope and its destructor releases what has
    // been made so far.
    if (!m.flat) return nullptr;
    m.canvasToClip = glGetUniformLocation(m.flat, "uCanvasToClip");
    m.atlasSampler = glGetUniformLocation(m.flat, "uAtlas");
    m.depthStep = glGetUniformLocation(m.flat, "uDepthStep");

    glGenVertexArrays(kStreams, m.vao);
    glGenBuffers(kStreams, m.vbo);
    glGenBuffers(kStreams, m.ibo);
    for (int i = 0; i < kStreams; ++i) {
        glBindVertexArray(m.vao[i]);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo[i]);
        // The vertex array remembers this binding, which is why Upload can fill the index buffer
        // after binding only the array. GL_ARRAY_BUFFER is not remembered that way and has to be
        // bound again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo[i]);
        const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, r)));
    }
    glBindVertexArray(0);
    r->meshes_ = MeshPass::Create(es, r->limits_, error);
    if (!r->meshes_) return nullptr;
    r->particles_ = ParticlePass::Create(es, error);
    if (!r->particles_) return nullptr;
    r->cachedFigures_ = std::make_unique<CachedFigurePass>();
    // GL holds an error until it is read, so one check here covers the setup calls above.
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        if (error) *error = "OpenGL error " + std::to_string(err) + " while setting up the renderer";
        return nullptr;
    }
    return r;
}

void Renderer::FlushUploads() {
    Impl& m = *impl_;
    const int size = atlas_.pageSize();
    // New pages get storage but no content; their pixels come through the uploads below, which is
    // why pages are made first.
    while (static_cast<int>(m.pages.size()) < atlas_.pageCount()) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and a texture without them would count as
        // incomplete and sample black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m.pages.push_back(t);
    }
    // Pages the atlas gave back (it started again in fewer): their memory goes too.
    if (static_cast<int>(m.pages.size()) > atlas_.pageCount()) {
        // With 5 textures held and 2 pages left in the atlas, the last 3 are deleted, starting at
        // index 2.
        const auto keep = static_cast<std::size_t>(atlas_.pageCount());
        glDeleteTextures(static_cast<GLsizei>(m.pages.size() - keep), m.pages.data() + keep);
        m.pages.resize(keep);
    }
    // RGBA8 rows are a multiple of four bytes at any width, so this alignment adds no padding
    // between the rows of an upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (const TextureAtlas::Upload& u : atlas_.TakeUploads()) {
        glBindTexture(GL_TEXTURE_2D, m.pages[static_cast<std::size_t>(u.page)]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, u.x, u.y, u.w, u.h, GL_RGBA, GL_UNSIGNED_BYTE, u.rgba.data());
    }
}

// Leaves the stream's vertex array bound, which DrawRange relies on. The buffers are replaced
// whole, so a batch stays drawable until the next Upload to the same stream.
void Renderer::Upload(const DrawBatch& batch, int stream) {
    Impl& m = *impl_;
    glBindVertexArray(m.vao[stream]);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo[stream]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(BatchVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices().size() * sizeof(std::uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
}

void Renderer::DrawRange(const DrawBatch& batch, std::size_t first, std::size_t count) {
    Impl& m = *impl_;
    const std::size_t end = first + count;
    // Draws are cut to the range asked for: with draws over 0..300 and 300..600, the range [150,
    // 450) gives 150..300 from the first and 300..450 from the second.
    for (const DrawBatch::Draw& d : batch.draws()) {
        // The part of this draw inside [first, end).
        const std::size_t a = std::max<std::size_t>(d.firstIndex, first);
        const std::size_t b = std::min<std::size_t>(d.firstIndex + d.indexCount, end);
        if (b <= a) continue;
        // A negative page number falls back to page 0.
        glBindTexture(GL_TEXTURE_2D, m.pages[static_cast<std::size_t>(std::max(0, d.page))]);
        // With an index buffer bound, the last argument is an offset in bytes: starting at index
        // 150 means 600.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b - a), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(a * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += (b - a) / 3;
    }
}

void Renderer::Draw(const FrameData& frame, float canvasW, float canvasH, int tw, int th, unsigned fbo) {
    Impl& m = *impl_;
    stats_ = {};
    // Comes first because the cached figures, as well as the passes below, are given these
    // textures.
    FlushUploads();
    cachedFigures_->Draw(frame, m.pages, *meshes_, *particles_, stats_);
    meshes_->Prepare(frame.meshes, stats_);
    // Bound only after the cached figures and Prepare, so whatever target they leave bound does
    // not matter here.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const CanvasFit fit = FitCanvas(canvasW, canvasH, tw, th);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Clears obey the depth and colour masks, so both are opened before the first one.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, tw, th);
    const Color bg = frame.background;
    // A clear ignores the viewport but obeys the scissor box. The first one covers the whole
    // target, the second only the canvas, and the box stays on to keep the passes off the bars.
    if (fit.boxed) {
        // Bars stay black; the canvas takes the camera's background.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(fit.x, fit.y, fit.w, fit.h);
    }
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(fit.x, fit.y, fit.w, fit.h);

    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // everything is premultiplied
    glUseProgram(m.flat);
    // Takes canvas units to clip space together with the shader's -1: on a canvas 800 wide, x =
    // 400 gives 400 * 0.0025 - 1 = 0, the middle.
    glUniform2f(m.canvasToClip, 2.f / std::max(1.f, canvasW), 2.f / std::max(1.f, canvasH));
    glUniform1i(m.atlasSampler, 0);
    glActiveTexture(GL_TEXTURE0);

    // Pass 1: the painted world (art still drawn as 2D shapes). Opaque triangles nearest first with depth writes and no
    // blending, then the blended ones tested against them.
    const DrawBatch& world = frame.world;
    if (!world.empty()) {
        Upload(world, 0);
        // Spreads the vertices strictly inside the clip range, later ones nearer. Six vertices
        // give a step of 2 / 8 = 0.25, so the first lies at depth 0.75 and the last at -0.5; the 2
        // added to the count keeps the last off the near plane.
        glUniform1f(m.depthStep, 2.f / static_cast<float>(world.vertices().size() + 2));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        // The index list holds the opaque triangles up to worldOpaqueIndices and the blended ones
        // from there on.
        DrawRange(world, 0, frame.worldOpaqueIndices);
        glEnable(GL_BLEND);
        // Blended triangles are hidden by nearer opaque ones, but must not hide each other.
        glDepthMask(GL_FALSE);
        DrawRange(world, frame.worldOpaqueIndices, world.indices().size() - frame.worldOpaqueIndices);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }
    // Pass 2: the 3D world (meshes, outlines, shadows, then the world particles) over the painted one.
    meshes_->Draw(frame.meshes, stats_);
    particles_->Draw(frame.meshes, stats_);
    // Pass 3: the UI on top, in tree order.
    glUseProgram(m.flat);
    // The 3D passes change the program and the blend state, so both are set again. Uniform values
    // stay with their program, so uCanvasToClip and uAtlas still hold.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without segments the UI needs no clipping and no figures in between, so it goes out as one
    // range.
    if (frame.uiSegments.empty()) {
        if (!frame.ui.empty()) {
            Upload(frame.ui, 1);
            glUniform1f(m.depthStep, 0.f);
            DrawRange(frame.ui, 0, frame.ui.indices().size());
        }
    } else {
        DrawSegments(frame, fit);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    // Left on, the scissor box would also crop a later BlitToWindow or the next frame's drawing.
    glDisable(GL_SCISSOR_TEST);
    // The first error is kept for the stats; the loop empties the rest so that they are not blamed
    // on the next frame.
    stats_.glError = glGetError();
    while (glGetError() != GL_NO_ERROR) {
    }
}

namespace {

// A canvas rect in target pixels, edges rounded as the UI's upright quads are, inside `fit`.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};
// Rounds the edges and not the width, so rects that touch on the canvas touch in pixels too. At
// scale 1.5 and origin 0, 1..3 becomes 2..5 and its neighbour 3..5 becomes 5..8. A rect wholly
// outside the canvas collapses to zero width or height, which the callers skip.
PixelBox ToPixels(const Rect& r, const CanvasFit& fit) {
    auto px = [&](float v, int origin, int extent) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(origin) + v * fit.scale)), origin, origin + extent);
    };
    const int x0 = px(r.xMin(), fit.x, fit.w), x1 = px(r.xMax(), fit.x, fit.w);
    const int y0 = px(r.yMin(), fit.y, fit.h), y1 = px(r.yMax(), fit.y, fit.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The UI pass stretch by stretch: each clipped one under its scissor box, and each figure
// view as a 3D pass of its own into its rect, with its own depth, where it falls in the order.
void Renderer::DrawSegments(const FrameData& frame, const CanvasFit& fit) {
    Impl& m = *impl_;
    // One upload serves all the segments, which index into it. With an empty UI batch the figure
    // views are still drawn.
    const bool uploaded = !frame.ui.empty();
    if (uploaded) Upload(frame.ui, 1);
    glUniform1f(m.depthStep, 0.f);
    auto scissor = [&](const PixelBox& b) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.x, b.y, b.w, b.h);
    };
    const PixelBox canvasBox{fit.x, fit.y, fit.w, fit.h};
    for (const UiSegment& seg : frame.uiSegments) {
        if (seg.figure >= 0) {
            const FigureFrame& f = frame.figures[static_cast<std::size_t>(seg.figure)];
            const PixelBox clip = ToPixels(f.clip, fit);
            if (clip.w <= 0 || clip.h <= 0) continue;
            // The viewport takes the whole rect (the picture keeps its framing when clipped);
            // the scissor keeps both the depth clear and the drawing to the visible part.
            const Rect& r = f.rect;
            // Unlike the clip box, this rect is not clamped: its origin may be negative for a
            // figure half off the canvas, and its size is at least one pixel.
            glViewport(static_cast<GLint>(std::lround(static_cast<float>(fit.x) + r.x * fit.scale)),
                       static_cast<GLint>(std::lround(static_cast<float>(fit.y) + r.y * fit.scale)),
                       std::max(1, static_cast<int>(std::lround(r.width * fit.scale))),
                       std::max(1, static_cast<int>(std::lround(r.height * fit.scale))));
            scissor(clip);
            meshes_->Draw(f.meshes, stats_);
            particles_->Draw(f.meshes, stats_);
            // Puts back what the UI segments need after the 3D passes. The particle pass can leave
            // no vertex array bound, so the UI's is bound again; its buffers still hold the data.
            glViewport(fit.x, fit.y, fit.w, fit.h);
            glUseProgram(m.flat);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glActiveTexture(GL_TEXTURE0);
            if (uploaded) glBindVertexArray(m.vao[1]);
            continue;
        }
        if (seg.indexCount == 0 || !uploaded) continue;
        // Each segment sets the scissor state for itself, since the one before may have left its
        // own box. An unclipped segment still needs the canvas box when there are bars to keep
        // black.
        if (seg.clipped) {
            const PixelBox clip = ToPixels(seg.clip, fit);
            if (clip.w <= 0 || clip.h <= 0) continue;
            scissor(clip);
        } else if (fit.boxed) {
            scissor(canvasBox);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        DrawRange(frame.ui, seg.firstIndex, seg.indexCount);
    }
}

bool Renderer::MakeTarget(int w, int h, std::string* error) {
    Impl& m = *impl_;
    if (m.fbo && m.targetW == w && m.targetH == h) return true;
    // The old target goes before the size is checked, so after any failure there is no target
    // instead of one of the wrong size.
    m.DropTarget();
    // 4096 stands in when the context reported no limit.
    const int maxSize = limits_.maxTextureSize > 0 ? limits_.maxTextureSize : 4096;
    if (w <= 0 || h <= 0 || w > maxSize || h > maxSize) {
        if (error) *error = "a " + std::to_string(w) + "x" + std::to_string(h) + " picture is outside what this GL can draw (at most " +
                            std::to_string(maxSize) + " a side)";
        return false;
    }
    glGenFramebuffers(1, &m.fbo);
    glGenRenderbuffers(1, &m.color);
    glGenRenderbuffers(1, &m.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, m.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m.depth);
    // Asked while the framebuffer is still bound, since the status is that of the bound one.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
        m.DropTarget();
        return false;
    }
    // The size is recorded only on success, so a failed target is not taken for a ready one on the
    // next call.
    m.targetW = w;
    m.targetH = h;
    return true;
}

bool Renderer::DrawOffscreen(const FrameData& frame, float canvasW, float canvasH, int w, int h, std::string* error) {
    if (!MakeTarget(w, h, error)) return false;
    Draw(frame, canvasW, canvasH, w, h, impl_->fbo);
    return true;
}

void Renderer::BlitToWindow(int tw, int th) {
    Impl& m = *impl_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies colour only. Equal sizes give an exact copy; otherwise the picture is stretched to
    // the window by nearest pixels.
    glBlitFramebuffer(0, 0, m.targetW, m.targetH, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::ReadBack(std::vector<std::uint8_t>& rgba) {
    Impl& m = *impl_;
    // Four bytes a pixel with no row padding: 640x480 takes 1,228,800 bytes. Without a target both
    // sizes are 0, so the result is empty and GL is not called.
    rgba.resize(static_cast<std::size_t>(m.targetW) * static_cast<std::size_t>(m.targetH) * 4);
    if (rgba.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, m.targetW, m.targetH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Finish() { glFinish(); }

}  // namespace eng::gl
