#pragma once
// The SDL2 front end: a resizable portrait window with an OpenGL context (or, headless,
// the same renderer on a hidden context of SDL's offscreen driver, drawing into its own
// framebuffer), input fed into the world, drawing of the live scenes, PNG screenshots
// and the audio device. SDL and GL stay out of this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
        // The context to ask for: desktop OpenGL 3.3 core, or OpenGL ES 3.0 (what phones and
        // WebGL 2 offer); the shaders are the same.
        enum class Gl { Core, Es } gl = Gl::Core;
    };
    struct Stats {
        std::size_t triangles = 0, drawCalls = 0;
        std::size_t meshesOnGpu = 0;   // meshes uploaded and kept (by mesh id)
        std::uint64_t reblends = 0;    // blend-shape re-blends so far (only when a weight changes)
        unsigned glError = 0;          // the first GL error of the frame, 0 when there was none
        std::size_t shadowCasters = 0;  // meshes drawn into the shadow map (0: blobs stood in)
        std::size_t shadowTriangles = 0;  // their triangles, not counted in `triangles`
        std::size_t figureRenders = 0;  // cached figure pictures drawn again in the frame
    };

    // nullptr with a reason in `error` when SDL, the window, the GL context or the renderer
    // cannot be made (headless runs then go on without pictures).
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
    // The GL context in use: "OpenGL 4.5 (Core Profile) Mesa ... / llvmpipe ...".
    std::string rendererName() const;
    // Triangles and draw calls of the last frame drawn.
    Stats lastFrame() const;
    // Waits until everything drawn so far is finished (for timing).
    void Finish();
    // Reads the last headless frame back as RGBA8 rows, bottom row first; false in a window.
    bool ReadBack(std::vector<std::uint8_t>& rgba);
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
