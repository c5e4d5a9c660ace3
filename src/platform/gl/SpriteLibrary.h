#pragma once
// The code-drawn sprites, rasterised on the CPU on first use and kept in the texture
// atlas. Pictures are painted at a few sizes near the size they are shown, so that
// sampling never has to shrink them much.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Picture.h"
#include "platform/gl/TextureAtlas.h"
#include "platform/gl/UiMesh.h"

namespace eng::gl {

class SpriteLibrary {
public:
    explicit SpriteLibrary(TextureAtlas& atlas) : atlas_(atlas) {}

    struct Sliced {
        const AtlasRegion* region = nullptr;
        NineSlice layout;
    };
    // Picture `name` painted `sizePx` pixels high (rounded to a size step); with no `def`, the
    // placeholder for a missing picture. nullptr when the atlas is full.
    const AtlasRegion* Picture(std::string_view name, const PictureDef* def, float sizePx);
    // Nine-slice sources: a plain rounded rectangle and the shadowed panel.
    Sliced Rounded(float radiusPx, float bottomShade = 1.f);
    Sliced Panel(float radiusPx, float shadowPx, float lipPx, float bottomShade = 1.f);
    // A dithered vertical gradient from white (top) to `bottomShade` grey, `heightPx` tall and
    // kStripWidth wide, to be tiled across at one texel per pixel: no banding on big backdrops.
    const AtlasRegion* GradientStrip(int heightPx, float bottomShade);
    static constexpr int kStripWidth = 128;

    // Size steps for pictures and radii (exposed for tests).
    static int PictureStep(float sizePx);
    static int RadiusStep(float radiusPx);

private:
    template <class Make>
    Sliced Slices(const std::string& key, Make make);
    TextureAtlas& atlas_;
    std::unordered_map<std::string, NineSlice> layouts_;
};

}  // namespace eng::gl
