#pragma once
// The world drawn once by the headless front end and read back: its pixels, rows bottom
// first like the canvas. Empty (`drawn` false, `why` saying so) where there is no OpenGL.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/sdl/FrontEnd.h"

namespace testing_support {

struct DrawnPicture {
    bool drawn = false;
    std::string why;
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;

    explicit DrawnPicture(eng::World& world) {
        eng::sdl::FrontEnd::Options o;
        o.headless = true;
        o.probeAudio = false;
        auto fe = eng::sdl::FrontEnd::Create(o, &why);
        if (!fe) return;
        fe->Render(world);
        fe->Finish();
        if (!fe->ReadBack(rgba)) {
            why = "no read back";
            return;
        }
        fe->OutputSize(&width, &height);
        drawn = rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    // Mean of red, green and blue at a pixel.
    int Brightness(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
    }
};

}  // namespace testing_support
