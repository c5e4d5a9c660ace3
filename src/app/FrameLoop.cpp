#include "app/FrameLoop.h"

#include "app/Game.h"
#include "engine/Audio.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace ironpulse {

FrameLoop::FrameLoop(std::unique_ptr<eng::sdl::FrontEnd> frontEnd, const AppSettings& settings)
    : frontEnd_(std::move(frontEnd)) {
    // The canvas takes the shape of the window as it opened (the desktop or the page may have
    // changed the size asked for). A later resize fits this canvas into the new shape.
    AppSettings shaped = settings;
    frontEnd_->OutputSize(&shaped.windowWidth, &shaped.windowHeight);
    game_ = std::make_unique<Game>(shaped);
    frontEnd_->Render(game_->world());
    last_ = std::chrono::steady_clock::now();
}

FrameLoop::~FrameLoop() {
    // The game goes first (its exit is saved), then the mixer, before SDL shuts down with the
    // front end.
    game_.reset();
    if (audioOpened_) eng::Audio::SetOutput(nullptr);
}

eng::World& FrameLoop::world() { return game_->world(); }

bool FrameLoop::RunFrame() {
    eng::World& w = game_->world();
    if (!audioOpened_) {
        // After the first frame, so that a slow sound stack never delays it.
        eng::Audio::SetOutput(eng::sdl::SdlAudioOutput::Open());
        audioOpened_ = true;
    }
    if (w.quitRequested() || !frontEnd_->PumpEvents(w)) return false;
    const auto now = std::chrono::steady_clock::now();
    w.Step(std::chrono::duration<float>(now - last_).count());
    last_ = now;
    frontEnd_->Render(w);
    return !w.quitRequested();
}

}  // namespace ironpulse
