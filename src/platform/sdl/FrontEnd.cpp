#include "platform/sdl/FrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/sdl/InputMapping.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"

namespace eng::sdl {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kCanvasAspect = 1080.f / 1920.f;

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// The probe device never plays; a callback is there only because SDL wants one.
void Silence(void*, Uint8* stream, int len) { std::memset(stream, 0, static_cast<std::size_t>(len)); }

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

// One drawing target: a renderer with its own textures (and, offscreen, its surface).
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    Target() = default;
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    ~Target() {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

struct FrontEnd::Impl {
    Options options;
    Uint32 subsystems = 0;
    bool ttf = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::unordered_set<std::string> warned;
    std::unique_ptr<Target> main, shot;
    bool audioOk = false;
    bool audioSubsystem = false;

    ~Impl() {
        shot.reset();
        main.reset();  // textures go before the window and the fonts
        if (window) SDL_DestroyWindow(window);
        fonts.reset();
        if (ttf) TTF_Quit();
        if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (subsystems) SDL_QuitSubSystem(subsystems);
    }

    std::unique_ptr<Target> MakeSurfaceTarget(int w, int h, std::string* error) {
        auto t = std::make_unique<Target>();
        t->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
        if (!t->surface) {
            SetError(error, SdlError("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " surface"));
            return nullptr;
        }
        t->renderer = SDL_CreateSoftwareRenderer(t->surface);
        if (!t->renderer) {
            SetError(error, SdlError("cannot make the software renderer"));
            return nullptr;
        }
        t->scene = std::make_unique<SceneRenderer>(t->renderer, *fonts, warned);
        return t;
    }

    // Starts SDL's audio subsystem on a driver that can open a device, falling back to the
    // silent driver (SDL does not fall back by itself). The probe device is closed again: the
    // mixer opens its own, on the driver chosen here, and the front end keeps only its
    // reference on the subsystem so that the choice holds.
    void OpenAudio(bool headless) {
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
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                audioSubsystem = false;
            }
        }
        // An SDL_AUDIODRIVER that just failed would win over a plain hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            audioSubsystem = true;
            ProbeDevice();
        }
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!audioOk) Debug::LogWarning(SdlError("No audio device could be opened"));
    }

    bool ProbeDevice() {
        const SDL_AudioDeviceID dev = OpenDevice();
        if (!dev) return false;
        SDL_CloseAudioDevice(dev);
        audioOk = true;
        return true;
    }
};

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FrontEnd::~FrontEnd() = default;

std::unique_ptr<FrontEnd> FrontEnd::Create(const Options& o, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->options = o;
    Impl& m = *impl;

    if (o.headless) {
        // No display needed; the dummy driver keeps SDL from probing for one.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || !*driver) setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(0) != 0) {
            SetError(error, SdlError("SDL could not start"));
            return nullptr;
        }
        // Drawing goes through SDL_CreateSoftwareRenderer on a surface, so the pictures are the
        // software renderer's (byte-identical on every driver) without setting the process-wide
        // render-driver hint, which would also turn a later window's renderer into software.
    } else {
#if defined(__linux__)
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const char* x11 = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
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
    const std::string bold = o.fontPath.empty() ? kBoldFont : BoldFor(o.fontPath);
    m.fonts = std::make_unique<FontLibrary>(regular, bold);
    if (!m.fonts->ok()) Debug::LogError("Text will not be drawn: " + m.fonts->error());

    if (o.headless) {
        int w = o.windowWidth, h = o.windowHeight;
        if (w <= 0 && h <= 0) { w = 540; h = 960; }
        else if (w <= 0) w = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * kCanvasAspect)));
        else if (h <= 0) h = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / kCanvasAspect)));
        m.main = m.MakeSurfaceTarget(w, h, error);
        if (!m.main) return nullptr;
    } else {
        int w = o.windowWidth, h = o.windowHeight;
        if (w <= 0 || h <= 0) {
            SDL_Rect usable{0, 0, 720, 1280};
            if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
                SDL_DisplayMode mode;
                if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
            }
            h = std::max(320, static_cast<int>(static_cast<float>(usable.h) * 0.9f));
            w = std::max(180, static_cast<int>(std::lround(static_cast<float>(h) * kCanvasAspect)));
        }
        m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m.window) {
            SetError(error, SdlError("cannot open the window"));
            return nullptr;
        }
        SDL_SetWindowMinimumSize(m.window, 180, 320);
        auto t = std::make_unique<Target>();
        t->renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED);
        if (!t->renderer) t->renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
        if (!t->renderer) {
            SetError(error, SdlError("cannot make a renderer for the window"));
            return nullptr;
        }
        SDL_RenderSetLogicalSize(t->renderer, 1080, 1920);  // letterboxed; mouse events arrive in these units
        t->scene = std::make_unique<SceneRenderer>(t->renderer, *m.fonts, m.warned);
        m.main = std::move(t);
        SDL_StartTextInput();
    }
    if (o.probeAudio) m.OpenAudio(o.headless);
    return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(impl)));
}

bool FrontEnd::headless() const { return impl_->window == nullptr; }
std::uint32_t FrontEnd::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }
bool FrontEnd::audioOpen() const { return impl_->audioOk; }

std::string FrontEnd::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->main->renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void FrontEnd::OutputSize(int* w, int* h) const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(impl_->main->renderer, &ow, &oh);
    if (w) *w = ow;
    if (h) *h = oh;
}

bool FrontEnd::PumpEvents(World& world) {
    if (!impl_->window) return true;  // headless: input comes from the driver
    bool open = true;
    bool moved = false;
    Vector2 lastMove;
    const float canvasH = world.screenHeight;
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
            lastMove = RendererToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), canvasH);
            moved = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive here too: SDL turns the first finger into the left button.
            if (e.button.button != SDL_BUTTON_LEFT) break;
            flushMove();
            const Vector2 p = RendererToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y), canvasH);
            if (e.type == SDL_MOUSEBUTTONDOWN) world.input.QueuePointerDown(p);
            else world.input.QueuePointerUp(p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) world.input.QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: world.input.QueueText(e.text.text); break;
        default: break;
        }
    }
    flushMove();
    return open;
}

void FrontEnd::Render(World& world) {
    impl_->main->scene->Draw(world);
    SDL_RenderPresent(impl_->main->renderer);
}

bool FrontEnd::Screenshot(World& world, const std::string& png, std::string* error, float scale) {
    if (!(scale > 0.f && scale <= 4.f)) {
        SetError(error, "screenshot scale must be above 0 and at most 4, not " + std::to_string(scale));
        return false;
    }
    if (png.empty()) {
        SetError(error, "no file name for the screenshot");
        return false;
    }
    const int w = std::max(1, static_cast<int>(std::lround(world.screenWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(world.screenHeight * scale)));
    Impl& m = *impl_;
    Target* t = nullptr;
    if (m.main->surface && m.main->surface->w == w && m.main->surface->h == h) {
        t = m.main.get();
    } else {
        if (!m.shot || m.shot->surface->w != w || m.shot->surface->h != h) {
            m.shot.reset();
            m.shot = m.MakeSurfaceTarget(w, h, error);
            if (!m.shot) return false;
        }
        t = m.shot.get();
    }
    t->scene->Draw(world);
    SDL_RenderFlush(t->renderer);
    // Straight from the surface: the whole picture, opaque, whatever the letterbox.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(t->surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        SetError(error, SdlError("cannot read the picture back"));
        return false;
    }
    const int rc = IMG_SavePNG(rgb, png.c_str());
    SDL_FreeSurface(rgb);
    if (rc != 0) {
        SetError(error, "cannot write " + png + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng::sdl
