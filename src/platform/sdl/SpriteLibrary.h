#pragma once
// The code-drawn sprites of one renderer, made on first use and kept (bounded LRU).
// Pictures are painted at a few sizes near the size they are shown, so that the
// software renderer's nearest sampling never has to shrink them much.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <string_view>

#include "platform/sdl/SpriteArt.h"
#include "platform/sdl/Textures.h"
#include "platform/sdl/UiMesh.h"

namespace eng::sdl {

class SpriteLibrary {
public:
    explicit SpriteLibrary(SDL_Renderer* renderer);

    struct Sliced {
        SDL_Texture* texture = nullptr;
        NineSlice layout;
    };
    // A picture painted `sizePx` pixels high (rounded to a size step); nullptr when it failed.
    SDL_Texture* Picture(std::string_view name, float sizePx);
    // Nine-slice sources: a plain rounded rectangle and the shadowed panel.
    Sliced Rounded(float radiusPx, float bottomShade = 1.f);
    Sliced Panel(float radiusPx, float shadowPx, float lipPx, float bottomShade = 1.f);
    // A dithered vertical gradient from white (top) to `bottomShade` grey, `heightPx` tall and
    // kStripWidth wide, to be tiled across at one texel per pixel: no banding on big backdrops.
    SDL_Texture* GradientStrip(int heightPx, float bottomShade);
    static constexpr int kStripWidth = 128;

    void BeginFrame() { cache_.BeginFrame(); }
    std::size_t textureCount() const { return cache_.size(); }

    // Size steps for pictures and radii (exposed for tests).
    static int PictureStep(float sizePx);
    static int RadiusStep(float radiusPx);

private:
    template <class Make>
    Sliced Slices(const std::string& key, Make make);
    SDL_Renderer* renderer_;
    TextureLru cache_;
    std::unordered_map<std::string, NineSlice> layouts_;
};

}  // namespace eng::sdl
