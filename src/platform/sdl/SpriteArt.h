#pragma once
// The game's named sprites, drawn in code. Stretchable shapes (panels, pills, bars)
// are made as small nine-slice sources so their corners stay round at any size;
// pictures (icons, the logo, circles, the glow) are painted at the size they are shown.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sdl/SpriteRaster.h"

namespace eng::sdl {

enum class SpriteShape {
    Rect,      // "": plain, rounded by the image's corner radius
    Panel,     // "roundrect": rounded panel with a soft shadow and a darker lower lip
    Pill,      // "pill": fully rounded ends
    Bar,       // "bar": a pill that shortens with the fill amount, with a gloss
    Gradient,  // "gradient": vertical gradient from the colour to a darker shade
    Picture,   // everything painted as a picture
};

struct SpriteInfo {
    SpriteShape shape = SpriteShape::Rect;
    float aspect = 1;  // width / height of a picture
};

// nullptr for a name the library does not know.
const SpriteInfo* LookupSprite(std::string_view name);
// Every picture name, for tools and tests.
const std::vector<std::string_view>& PictureNames();

// Paints a picture into the raster (design space 100 units high).
void PaintPicture(std::string_view name, Raster& r);

// A texture cut in nine: fixed corners, edges stretched one way, centre both ways.
// Insets and pads are in texture pixels; pads say how far the picture reaches outside
// the rectangle it stands for (shadows).
struct NineSliceSource {
    int width = 0, height = 0;
    float left = 0, right = 0, top = 0, bottom = 0;
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, straight alpha
};
// `bottomShade` below 1 bakes a vertical shading into the source: from full brightness at the
// top edge to bottomShade at the bottom edge, spread over the top and bottom slices, so that a
// shape with no middle (a pill) gets a straight gradient and a tall one a soft bevel. Baked,
// the slices stay evenly coloured, which the software renderer copies as plain rectangles.
NineSliceSource MakeRoundedSource(int radiusPx, float bottomShade = 1.f);
NineSliceSource MakePanelSource(int radiusPx, int shadowPx, int lipPx, float bottomShade = 1.f);

}  // namespace eng::sdl
