#pragma once
// The game in a window, one frame at a time: the desktop calls RunFrame in its loop, the
// browser from its animation frames (a frame always returns to its caller: nothing in it
// waits or sleeps).
#include <chrono>
#include <memory>

#include "app/Settings.h"

namespace eng {
class World;
}
namespace eng::sdl {
class FrontEnd;
}

namespace ironpulse {

class Game;

class FrameLoop {
public:
    // Starts the game on the front end's window, shaped as the window opened, and draws
    // the first frame.
    FrameLoop(std::unique_ptr<eng::sdl::FrontEnd> frontEnd, const AppSettings& settings);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Events, one step of the real time since the last frame, drawing. False once the window
    // is closed or the game asked to quit; the game is then left to be destroyed.
    bool RunFrame();

    eng::World& world();
    eng::sdl::FrontEnd& frontEnd() { return *frontEnd_; }

private:
    std::unique_ptr<eng::sdl::FrontEnd> frontEnd_;
    std::unique_ptr<Game> game_;
    std::chrono::steady_clock::time_point last_;
    bool audioOpened_ = false;
};

}  // namespace ironpulse
