#pragma once
// What an image's sprite name stands for. The renderer's own stretchable shapes (panels,
// pills, bars, gradients) are made here as small nine-slice sources, so their corners stay
// round at any size; every other name is a picture of the world's picture library, painted
// at the size it is shown. A name that is neither is reported by the caller and drawn as
// MissingPicture.
#include <string_view>

#include "engine/Picture.h"
#include "platform/raster/Raster.h"

namespace eng::raster {

enum class SpriteShape {
    Rect,      // "": plain, rounded by the image's corner radius
    Panel,     // "roundrect": rounded panel with a soft shadow and a darker lower lip
    Pill,      // "pill": fully rounded ends
    Bar,       // "bar": a pill that shortens with the fill amount, with a gloss
    Gradient,  // "gradient": vertical gradient from the colour to a darker shade
    Picture,   // a picture of the library (or the placeholder, when `picture` is null)
};

struct SpriteInfo {
    SpriteShape shape = SpriteShape::Rect;
    float aspect = 1;                      // width / height of a picture
    const PictureDef* picture = nullptr;   // for Picture
};

// The shape or picture of `name`, or an empty optional-like result (shape Picture, no
// picture) with `known` false when the name is neither.
struct SpriteLookup {
    SpriteInfo info;
    bool known = false;
};
SpriteLookup LookupSprite(std::string_view name, const PictureLibrary& pictures);

// A texture cut in nine: fixed corners, edges stretched one way, centre both ways.
// Insets and pads are in texture pixels; pads say how far the picture reaches outside
// the rectangle it stands for (shadows).
struct NineSliceSource {
    RgbaImage image;
    float left = 0, right = 0, top = 0, bottom = 0;
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
};
// `bottomShade` below 1 bakes a vertical shading into the source: from full brightness at the
// top edge to bottomShade at the bottom edge, spread over the top and bottom slices, so that a
// shape with no middle (a pill) gets a straight gradient and a tall one a soft bevel. Baked,
// the slices stay evenly coloured.
NineSliceSource MakeRoundedSource(int radiusPx, float bottomShade = 1.f);
NineSliceSource MakePanelSource(int radiusPx, int shadowPx, int lipPx, float bottomShade = 1.f);

}  // namespace eng::raster
