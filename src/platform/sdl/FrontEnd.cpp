/*
 * Connects the game to SDL: window, OpenGL context, input events and a check for working audio.
 * Create starts video, then fonts, then the window with its renderer and painter, and last the
 * optional audio probe; when a required step fails it returns null and Impl's destructor takes
 * down what had started. Each frame, PumpEvents queues input on the world in canvas coordinates,
 * and Render has the painter fill the shared frame data and the renderer draw it, to the window or
 * to an offscreen target when headless. Screenshot takes the same path at a size of its own and
 * writes a PNG.
 */
#include "platform/sdl/FrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/gl/FramePainter.h"
#include "platform/gl/MeshPass.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/TextRenderer.h"
#include "platform/sdl/InputMapping.h"

namespace eng::sdl {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Width over height, 0.5625: multiply a height by it to get a width, divide a width by it to get a
// height.
constexpr float kCanvasAspect = 1080.f / 1920.f;

// At least four hex digits, padded with zeros: 1282 gives 0502.
std::string Hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

// Call right after the failing SDL call, as a later one may replace the message.
std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// The probe device never plays; a callback is there only because SDL wants one.
void Silence(void*, Uint8* stream, int len) { std::memset(stream, 0, static_cast<std::size_t>(len)); }

// Asks for the default output device. Rate and channel count may come back different; a different
// sample format is converted by SDL. Returns 0 on failure.
SDL_AudioDeviceID OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Silence;
    SDL_AudioSpec have{};
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
}

std::string BoldFor(const std::string& regular) {
    const std::string ext = ".ttf";
    if (regular.size() > ext.size() && regular.compare(regular.size() - ext.size(), ext.size(), ext) == 0)
        return regular.substr(0, regular.size() - ext.size()) + "-Bold.ttf";
    return regular;
}

}  // namespace

// Holds everything the front end has started. Null, zero and false mean "not started", so the
// destructor works from whatever point Create gave up at.
struct FrontEnd::Impl {
    Options options;
    Uint32 subsystems = 0;
    bool ttf = false;
    SDL_Window* window = nullptr;  // headless: a hidden window that only carries the context
    SDL_GLContext context = nullptr;
    std::unique_ptr<gl::FontLibrary> fonts;
    // Messages already logged, so that a fault repeated every frame is reported once. The painter
    // is given the same set.
    std::unordered_set<std::string> warned;
    std::unique_ptr<gl::Renderer> renderer;
    std::unique_ptr<gl::FramePainter> painter;
    // Kept between frames and filled anew by each Paint, for Render and Screenshot alike.
    gl::FrameData frame;
    std::vector<std::uint8_t> pixels;
    int headlessW = 0, headlessH = 0;  // the own target of headless frames
    bool windowDepth = true;           // the window's framebuffer has a depth buffer
    bool audioOk = false;
    // True while this object holds a reference on the audio subsystem. That is separate from
    // audioOk, which says a device could be opened.
    bool audioSubsystem = false;

    // Takes things down in the reverse order of their dependence: painter and renderer while their
    // context is current, then context and window, then the fonts before SDL_ttf, and the video
    // subsystem last.
    ~Impl() {
        if (context) {
            SDL_GL_MakeCurrent(window, context);  // GL objects go with the context they belong to
            painter.reset();
            renderer.reset();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        fonts.reset();
        if (ttf) TTF_Quit();
        if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (subsystems) SDL_QuitSubSystem(subsystems);
    }

    bool headless() const { return options.headless; }
    void MakeCurrent() { SDL_GL_MakeCurrent(window, context); }

    // Opens the window (hidden when headless) with a GL context of the kind asked for, and the
    // renderer on it.
    bool OpenWindow(int w, int h, std::string* error) {
#ifdef __EMSCRIPTEN__
        const bool es = true;  // the page's WebGL 2
#else
        const bool es = options.gl == Options::Gl::Es;
#endif
        // SDL reads these attributes when it makes the window and the context, so they are set
        // first, starting from its defaults rather than from leftovers.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL;
        // With high DPI allowed, the drawable can have more pixels than the window has points.
        // PumpEvents therefore works in points and Render in pixels.
        flags |= headless() ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window) {
            SetError(error, SdlError(headless() ? "cannot make a hidden window for OpenGL" : "cannot open the window"));
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            SetError(error, SdlError(std::string("cannot make an OpenGL ") + (es ? "ES 3.0" : "3.3 core") + " context"));
            return false;
        }
        MakeCurrent();
        if (!headless()) {
            SDL_GL_SetSwapInterval(1);
            int depthBits = 0;
            // The 24 bits above are only a request. A failed query or fewer than 16 bits counts as
            // no depth buffer, and Render then draws offscreen and copies the result over.
            windowDepth = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits >= 16;
        }
        std::string why;
        // Needs the context to be current, hence after MakeCurrent.
        renderer = gl::Renderer::Create(&why);
        if (!renderer) {
            SetError(error, "the OpenGL renderer cannot start: " + why);
            return false;
        }
        // Uses the fonts, so Create has to make them before it calls OpenWindow.
        painter = std::make_unique<gl::FramePainter>(renderer->atlas(), *fonts, warned);
        return true;
    }

    // A GL error means a picture may be wrong: said once per kind, never every frame.
    void ReportErrors() {
        const unsigned e = renderer->stats().glError;
        // insert gives true only the first time a text is added, so each error code is logged
        // once.
        if (e && warned.insert("gl error " + std::to_string(e)).second)
            Debug::LogError("OpenGL reported error 0x" + Hex(e) + " while drawing a frame (" + renderer->description() + ")");
    }

    // Size of the drawing target in pixels: the fixed headless size, or whatever the window has
    // now.
    void DrawableSize(int* w, int* h) const {
        if (headless()) {
            *w = headlessW;
            *h = headlessH;
        } else {
            SDL_GL_GetDrawableSize(window, w, h);
        }
    }

    // Starts SDL's audio subsystem on a driver that can open a device, falling back to the
    // silent driver (SDL does not fall back by itself). The probe device is closed again: the
    // mixer opens its own, on the driver chosen here, and the front end keeps only its
    // reference on the subsystem so that the choice holds.
    void OpenAudio(bool headless) {
        // Tells whether some other code had already started audio. If so, its driver is left in
        // place even when the probe fails.
        const bool wasInit = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        if (wasInit || !headless) {
            // Headless runs never take the sound card, unless someone already opened it.
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
                audioSubsystem = true;
                if (ProbeDevice()) return;
                if (wasInit) {
                    // Switching drivers would close the devices of whoever holds it.
                    Debug::LogWarning(SdlError("No audio device could be opened"));
                    return;
                }
                // SDL picks its driver when the subsystem starts, so it is stopped before the
                // silent one can be chosen.
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                audioSubsystem = false;
            }
        }
        // An SDL_AUDIODRIVER that just failed would win over a plain hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            audioSubsystem = true;
            // The result shows up in audioOk, which is read below.
            ProbeDevice();
        }
        // Puts the hint back so that it does not govern later starts of the audio subsystem. The
        // one running now keeps its driver.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!audioOk) Debug::LogWarning(SdlError("No audio device could be opened"));
    }

    bool ProbeDevice() {
        const SDL_AudioDeviceID dev = OpenDevice();
        // SDL uses 0 for "no device".
        if (!dev) return false;
        SDL_CloseAudioDevice(dev);
        audioOk = true;
        return true;
    }
};

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the pointer needs the full Impl type.
FrontEnd::~FrontEnd() = default;

// Returns null with a reason in `error` (which may be null) when video, SDL_ttf, the window, the
// context or the renderer fails. Missing fonts and missing audio are only logged.
std::unique_ptr<FrontEnd> FrontEnd::Create(const Options& o, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->options = o;
    Impl& m = *impl;

#ifdef __EMSCRIPTEN__
    // The page's frames return to the browser by themselves: SDL must not wait inside a frame.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
    if (o.headless) {
#ifndef __EMSCRIPTEN__  // in the page the hidden window's context is a WebGL 2 one on the canvas
        // No display needed: the offscreen driver gives OpenGL (Mesa through EGL) without one.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        // A driver chosen in the environment is respected; an empty value counts as unset.
        if (!driver || !*driver) setenv("SDL_VIDEODRIVER", "offscreen", 1);
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            SetError(error, SdlError("SDL video could not start"));
            return nullptr;
        }
        // Recorded only after success, so the destructor stops only what was started.
        m.subsystems = SDL_INIT_VIDEO;
    } else {
#if defined(__linux__)
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const char* x11 = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        // Answers with a clear message before SDL is tried. A driver named in the environment
        // skips this check, since it may not need a display.
        if ((!driver || !*driver) && (!x11 || !*x11) && (!wl || !*wl)) {
            SetError(error, "no display (DISPLAY and WAYLAND_DISPLAY are unset)");
            return nullptr;
        }
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            SetError(error, SdlError("SDL video could not start"));
            return nullptr;
        }
        m.subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    }

    if (TTF_Init() != 0) {
        SetError(error, std::string("SDL_ttf could not start: ") + TTF_GetError());
        return nullptr;
    }
    m.ttf = true;
    const std::string regular = o.fontPath.empty() ? kRegularFont : o.fontPath;
    // A font of the caller's own brings its own bold: the name is derived rather than taken from
    // the default family.
    const std::string bold = o.fontPath.empty() ? kBoldFont : BoldFor(o.fontPath);
    m.fonts = std::make_unique<gl::FontLibrary>(regular, bold);
    // Not fatal: the game goes on without text.
    if (!m.fonts->ok()) Debug::LogError("Text will not be drawn: " + m.fonts->error());

    if (o.headless) {
        int w = o.windowWidth, h = o.windowHeight;
        // With no size given the picture is 540 by 960. With one side given the other follows from
        // the aspect: height 960 gives width 540, and the other way round. At least 1 pixel
        // remains.
        if (w <= 0 && h <= 0) { w = 540; h = 960; }
        else if (w <= 0) w = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * kCanvasAspect)));
        else if (h <= 0) h = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / kCanvasAspect)));
        m.headlessW = w;
        m.headlessH = h;
        // The size hardly matters: the window only carries the context, and frames go to a target
        // of headlessW by headlessH.
        if (!m.OpenWindow(16, 16, error)) return nullptr;
    } else {
        int w = o.windowWidth, h = o.windowHeight;
        // If either side is missing both are chosen here: nine tenths of the usable height, with
        // the width from the aspect. A usable height of 1000 gives 506 by 900.
        if (w <= 0 || h <= 0) {
            SDL_Rect usable{0, 0, 720, 1280};
            if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
                // Falls back to the whole desktop, and if that is unknown too, to the 720 by 1280
                // set above.
                SDL_DisplayMode mode;
                if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
            }
            h = std::max(320, static_cast<int>(static_cast<float>(usable.h) * 0.9f));
            w = std::max(180, static_cast<int>(std::lround(static_cast<float>(h) * kCanvasAspect)));
        }
        if (!m.OpenWindow(w, h, error)) return nullptr;
        SDL_SetWindowMinimumSize(m.window, 180, 320);
        // Lets SDL send the text events that PumpEvents passes on.
        SDL_StartTextInput();
    }
    if (o.probeAudio) m.OpenAudio(o.headless);
    return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(impl)));
}

bool FrontEnd::headless() const { return impl_->headless(); }
// 0 stands for "no window to speak of" when headless.
std::uint32_t FrontEnd::windowId() const { return impl_->headless() ? 0 : SDL_GetWindowID(impl_->window); }
bool FrontEnd::audioOpen() const { return impl_->audioOk; }
std::string FrontEnd::rendererName() const { return impl_->renderer->description(); }

FrontEnd::Stats FrontEnd::lastFrame() const {
    const gl::RenderStats& s = impl_->renderer->stats();
    const gl::MeshPass& meshes = impl_->renderer->meshPass();
    // Filled by position: the order here has to match the fields of Stats.
    return {s.triangles, s.drawCalls, meshes.meshesCached(), meshes.reblends(), s.glError, s.shadowCasters, s.shadowTriangles,
            s.figureRenders};
}

void FrontEnd::Finish() {
    impl_->MakeCurrent();
    impl_->renderer->Finish();
}

// Works only when headless, where frames stay in an offscreen target. With a window it returns
// false and leaves `rgba` alone.
bool FrontEnd::ReadBack(std::vector<std::uint8_t>& rgba) {
    if (!impl_->headless()) return false;
    impl_->MakeCurrent();
    impl_->renderer->ReadBack(rgba);
    return !rgba.empty();
}

void FrontEnd::OutputSize(int* w, int* h) const {
    int ow = 0, oh = 0;
    impl_->DrawableSize(&ow, &oh);
    if (w) *w = ow;
    if (h) *h = oh;
}

// Returns false once the window is asked to close, though the rest of the queue is still handled.
bool FrontEnd::PumpEvents(World& world) {
    if (impl_->headless()) return true;  // input comes from the driver
    bool open = true;
    bool moved = false;
    Vector2 lastMove;
    const float canvasH = world.screenHeight;
    // Events arrive in window points; the canvas sits centred in the window as drawn.
    int winW = 1, winH = 1;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    // Fitted to the window in points, the unit of the events, not to the drawable as in Render.
    const gl::CanvasFit fit = gl::FitCanvas(world.screenWidth, canvasH, winW, winH);
    // fit.y is counted from the bottom and events from the top: in a window 1000 high, a picture
    // 900 high at y 40 starts 60 below the top.
    const float offX = static_cast<float>(fit.x), offTop = static_cast<float>(winH - fit.h - fit.y);
    auto toCanvas = [&](float x, float y) { return RendererToCanvas((x - offX) / fit.scale, (y - offTop) / fit.scale, canvasH); };
    // Queues the latest move, if there is one. It runs before every press and release, so the
    // pointer has arrived where the button changes and the order of events is kept.
    auto flushMove = [&] {
        if (moved) world.input.QueuePointerMove(lastMove);
        moved = false;
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            break;
        case SDL_MOUSEMOTION:
            // Many moves per frame collapse into the last one.
            lastMove = toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            moved = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive here too: SDL turns the first finger into the left button.
            if (e.button.button != SDL_BUTTON_LEFT) break;
            flushMove();
            const Vector2 p = toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) world.input.QueuePointerDown(p);
            else world.input.QueuePointerUp(p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key are dropped, so the world gets one press and one release.
            if (e.key.repeat) break;
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            // Keys without a mapping are ignored.
            if (k != KeyCode::None) world.input.QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        // Typed characters come apart from the key events, already turned into text by the layout.
        case SDL_TEXTINPUT: world.input.QueueText(e.text.text); break;
        default: break;
        }
    }
    // Sends a move that no button event came after.
    flushMove();
    return open;
}

void FrontEnd::Render(World& world) {
    Impl& m = *impl_;
    m.MakeCurrent();
    int w = 0, h = 0;
    m.DrawableSize(&w, &h);
    const gl::CanvasFit fit = gl::FitCanvas(world.screenWidth, world.screenHeight, w, h);
    // The scale goes in because the frame is prepared for this pixel size.
    m.painter->Paint(world, fit.scale, m.frame);
    // Reports on leaving the function, by whichever return, so the error state is read after the
    // drawing and not before.
    struct ReportGlError {
        Impl& m;
        ~ReportGlError() { m.ReportErrors(); }
    } report{m};
    if (m.headless()) {
        std::string error;
        // The text is added only when drawing failed, and logged only if it is new.
        if (!m.renderer->DrawOffscreen(m.frame, world.screenWidth, world.screenHeight, w, h, &error) &&
            m.warned.insert(error).second)
            Debug::LogError("A frame could not be drawn: " + error);
        return;
    }
    if (m.windowDepth) {
        m.renderer->Draw(m.frame, world.screenWidth, world.screenHeight, w, h, 0);
    } else {
        std::string error;
        // Without a depth buffer in the window the frame is drawn to an offscreen target and then
        // copied over. A failed draw copies nothing.
        if (m.renderer->DrawOffscreen(m.frame, world.screenWidth, world.screenHeight, w, h, &error))
            m.renderer->BlitToWindow(w, h);
        else if (m.warned.insert(error).second)
            Debug::LogError("A frame could not be drawn: " + error);
    }
    SDL_GL_SwapWindow(m.window);
}

bool FrontEnd::Screenshot(World& world, const std::string& png, std::string* error, float scale) {
    // Written as a negated range so that a scale that is not a number is refused as well.
    if (!(scale > 0.f && scale <= 4.f)) {
        SetError(error, "screenshot scale must be above 0 and at most 4, not " + std::to_string(scale));
        return false;
    }
    if (png.empty()) {
        SetError(error, "no file name for the screenshot");
        return false;
    }
    Impl& m = *impl_;
    m.MakeCurrent();
    // Scaled from the world's screen size, not the window's: 1080 by 1920 at 0.5 gives 540 by 960.
    // A tiny scale still leaves 1 pixel.
    const int w = std::max(1, static_cast<int>(std::lround(world.screenWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(world.screenHeight * scale)));
    // Overwrites the shared frame data, which the next Render fills again.
    m.painter->Paint(world, gl::FitCanvas(world.screenWidth, world.screenHeight, w, h).scale, m.frame);
    std::string why;
    if (!m.renderer->DrawOffscreen(m.frame, world.screenWidth, world.screenHeight, w, h, &why)) {
        SetError(error, "cannot draw the picture: " + why);
        return false;
    }
    m.ReportErrors();
    // Fetches the target just drawn, four bytes a pixel, into a buffer kept for the next
    // screenshot.
    m.renderer->ReadBack(m.pixels);
    // GL rows run bottom to top; a PNG's top to bottom. The picture is opaque: RGB only.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) {
        SetError(error, SdlError("cannot make the picture"));
        return false;
    }
    for (int y = 0; y < h; ++y) {
        // Picks the source row counted from the end: with 3 rows, output row 0 reads row 2.
        const std::uint8_t* src = m.pixels.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        // Steps by pitch because SDL may pad its rows: 5 pixels take 15 bytes, but a row may be
        // 16.
        auto* dst = static_cast<std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        for (int x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    const int rc = IMG_SavePNG(rgb, png.c_str());
    // Freed before the result is checked, so the failing path does not leak it.
    SDL_FreeSurface(rgb);
    if (rc != 0) {
        SetError(error, "cannot write " + png + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng::sdl
