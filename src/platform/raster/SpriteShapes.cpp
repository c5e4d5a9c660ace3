/*
 * Turns a sprite name into a shape or a library picture, and paints the nine-slice images behind
 * the rounded shapes. LookupSprite only names the shape and paints nothing. Both makers set the
 * insets, fill signed distance boxes in black, grey or white, take the raster back as an image and
 * then call Shade, which reads those insets to decide how dark each row becomes.
 */
#include "platform/raster/SpriteShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/Sdf.h"

namespace eng::raster {

using sdf::Box;

namespace {
PicturePaint Solid(unsigned hex, float a = 1) { return PicturePaint::Solid(Color::Hex(hex, a)); }
}  // namespace

// The built-in names are compared before the library is searched, so a library picture called
// "pill" cannot be reached by that name.
SpriteLookup LookupSprite(std::string_view name, const PictureLibrary& pictures) {
    if (name.empty()) return {{SpriteShape::Rect}, true};
    if (name == "roundrect") return {{SpriteShape::Panel}, true};
    if (name == "pill") return {{SpriteShape::Pill}, true};
    if (name == "bar") return {{SpriteShape::Bar}, true};
    if (name == "gradient") return {{SpriteShape::Gradient}, true};
    if (const PictureDef* def = pictures.Find(name)) return {{SpriteShape::Picture, def->aspect, def}, true};
    return {{SpriteShape::Picture, 1.f, nullptr}, false};
}

namespace {
// Multiplies the colour (not the alpha) of every row by the shading of that row.
void Shade(NineSliceSource& s, float bottomShade) {
    if (bottomShade >= 1.f) return;
    const float mid = (1.f + bottomShade) * 0.5f;
    const float h = static_cast<float>(s.image.height);
    for (int y = 0; y < s.image.height; ++y) {
        const float fy = static_cast<float>(y) + 0.5f;
        float k = mid;
        // Rows are sampled at their centres. With insets of 10, a height of 22 and bottomShade
        // 0.6, mid is 0.8: row 0 gets 0.99, rows 10 and 11 get 0.8, and row 21 gets 0.61. The
        // middle rows share one factor, so stretching them shows no bands. A zero inset is never
        // divided by, because fy starts at 0.5.
        if (fy < s.top) k = 1.f + (mid - 1.f) * fy / s.top;
        else if (fy > h - s.bottom) k = mid + (bottomShade - mid) * (fy - (h - s.bottom)) / s.bottom;
        for (int x = 0; x < s.image.width; ++x) {
            std::uint8_t* p = &s.image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.image.width) + static_cast<std::size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::clamp(static_cast<float>(p[c]) * k + 0.5f, 0.f, 255.f));
        }
    }
}
}  // namespace

NineSliceSource MakeRoundedSource(int radiusPx, float bottomShade) {
    const int rad = std::max(radiusPx, 1);
    NineSliceSource s;
    // Two pixels remain between the corners: radius 10 gives a 22 pixel square.
    s.image.width = s.image.height = 2 * rad + 2;
    s.left = s.right = s.top = s.bottom = static_cast<float>(rad);
    const float n = static_cast<float>(s.image.width);
    Raster r(s.image.width, s.image.height, n, n);
    r.Fill([&](Vector2 p) { return Box(p, {n * 0.5f, n * 0.5f}, n * 0.5f, n * 0.5f, static_cast<float>(rad)); },
           Solid(0xFFFFFF));
    s.image = r.ToImage();
    Shade(s, bottomShade);
    return s;
}

NineSliceSource MakePanelSource(int radiusPx, int shadowPx, int lipPx, float bottomShade) {
    const int rad = std::max(radiusPx, 1);
    const int m = std::max(shadowPx, 1);
    const int lip = std::clamp(lipPx, 0, rad);
    const int drop = std::max(1, m / 2);  // the shadow falls a little below the panel
    NineSliceSource s;
    // Insets keep every curve and soft edge out of the stretched middle rows and columns.
    s.left = s.right = static_cast<float>(m + rad + 1);
    // The shadow's top corners lie `drop` lower than the panel's, so the top inset includes `drop`
    // although the top pad does not. Radius 12, shadow 8 and lip 4 give drop 4, insets of 21 at
    // the sides, 25 and 29, and a 44 by 56 image.
    s.top = static_cast<float>(m + drop + rad + 1);
    s.bottom = static_cast<float>(m + drop + rad + lip + 1);
    s.image.width = static_cast<int>(s.left + s.right) + 2;
    s.image.height = static_cast<int>(s.top + s.bottom) + 2;
    s.padLeft = s.padRight = s.padTop = static_cast<float>(m);
    s.padBottom = static_cast<float>(m + drop);
    const float w = static_cast<float>(s.image.width), h = static_cast<float>(s.image.height);
    const float fm = static_cast<float>(m), fr = static_cast<float>(rad), fd = static_cast<float>(drop);
    const Vector2 c{w * 0.5f, (h - fd) * 0.5f};  // the panel: inside the pads
    const float hx = w * 0.5f - fm, hy = (h - fd) * 0.5f - fm;
    Raster r(s.image.width, s.image.height, w, h);
    r.Fill([&](Vector2 p) { return Box(p, {c.x, c.y + fd}, hx, hy, fr); }, Solid(0x000000, 0.38f), fm * 1.6f);
    // A thin dark rim so a panel stands out on a background of its own colour.
    r.Fill([&](Vector2 p) { return Box(p, c, hx, hy, fr) - 1.f; }, Solid(0x000000, 0.35f));
    r.Fill([&](Vector2 p) { return Box(p, c, hx, hy, fr); }, Solid(0xB4B4B4));
    const float fl = static_cast<float>(lip);
    // The fills stack, so their order matters. This face keeps the panel's top edge but ends `lip`
    // pixels higher at the bottom, leaving the grey below it visible as the lip.
    r.Fill([&](Vector2 p) { return Box(p, {c.x, c.y - fl * 0.5f}, hx, hy - fl * 0.5f, fr); }, Solid(0xFFFFFF));
    s.image = r.ToImage();
    Shade(s, bottomShade);
    return s;
}

}  // namespace eng::raster
