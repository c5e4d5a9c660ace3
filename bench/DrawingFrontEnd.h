#pragma once
// The headless renderer that the drawing benchmarks time, at the full 1080 x 1920 canvas
// (Mesa's thread count pinned: it changes everything several times over).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/FrontEnd.h"

// Null after a skip naming the reason.
inline std::unique_ptr<eng::sdl::FrontEnd> DrawingFrontEnd(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "8", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::sdl::FrontEnd::Options o;
    o.headless = true;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    o.probeAudio = false;
    std::string error;
    auto fe = eng::sdl::FrontEnd::Create(o, &error);
    if (!fe) state.SkipWithError(("no renderer: " + error).c_str());
    return fe;
}
