#pragma once
// The SDL2 front end: a resizable portrait window (or, headless, a software renderer on
// an offscreen surface), input fed into the world, drawing of the live scenes, PNG
// screenshots and the audio device. SDL stays out of this header.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace eng::sdl {

class FrontEnd {
public:
    struct Options {
        bool headless = false;
        int windowWidth = 0, windowHeight = 0;  // 0: fit the desktop, portrait 9:16 (headless: half the canvas)
        std::string title = "Ironpulse";
        std::string fontPath;  // default: DejaVuSans from fonts-dejavu-core
        // Pick SDL's audio driver at creation (dummy when no device opens). The app leaves it to
        // the mixer instead, opened after the first frame so a slow sound stack never delays it.
        bool probeAudio = true;
    };

    // nullptr with a reason in `error` when SDL, the window or the renderer cannot be made.
    static std::unique_ptr<FrontEnd> Create(const Options& options, std::string* error);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Feeds pointer, key and text events into world.input; false once the window is closed.
    bool PumpEvents(World& world);
    // Draws the frame and presents it.
    void Render(World& world);
    // Draws the current frame into an offscreen surface of scale x the canvas and writes a PNG.
    bool Screenshot(World& world, const std::string& png, std::string* error, float scale = 0.5f);

    bool headless() const;
    // SDL audio is up on a driver where a device opens (the silent one when there is no sound
    // card); the mixer opens its own device on it.
    bool audioOpen() const;
    // The SDL renderer in use ("software", "opengl", ...).
    std::string rendererName() const;
    // Size of the drawing target in pixels (window output or headless surface).
    void OutputSize(int* w, int* h) const;
    // SDL's id of the window (0 when headless), for events made by hand.
    std::uint32_t windowId() const;

    struct Impl;

private:
    explicit FrontEnd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
