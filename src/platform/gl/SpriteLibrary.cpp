/*
 * Quantises each requested size, radius and shade to a step, builds an atlas key from the steps,
 * and paints on the CPU only when the atlas holds nothing under that key. The lookup comes first
 * because it also marks the image as used in this frame. Nine-slice sources share one path,
 * Slices, which keeps their margins in layouts_, as the atlas stores pixels and position only.
 * Returned regions point into the atlas's own entries, so they hold only until that entry is
 * evicted, replaced or cleared.
 */
#include "platform/gl/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/raster/Raster.h"
#include "platform/raster/SpriteShapes.h"

namespace eng::gl {

using raster::NineSliceSource;

int SpriteLibrary::PictureStep(float sizePx) {
    // Steps of 1/8: a picture is never drawn more than ~6% away from its painted size.
    const float s = std::clamp(std::isfinite(sizePx) ? sizePx : 16.f, 8.f, 1024.f);
    // Picks the nearest step on a logarithmic scale: 20 px gives ln(2.5) / ln(1.125) = 7.8, so
    // step 8, painted at 21 px.
    const float k = std::round(std::log(s / 8.f) / std::log(1.125f));
    return std::clamp(static_cast<int>(std::lround(8.f * std::pow(1.125f, k))), 8, 1024);
}

// Whole pixels up to 48, then multiples of 4, which limits how many large sources get painted: 50
// / 4 = 12.5 rounds to 13, giving 52.
int SpriteLibrary::RadiusStep(float radiusPx) {
    const float r = std::clamp(std::isfinite(radiusPx) ? radiusPx : 1.f, 1.f, 256.f);
    if (r <= 48) return static_cast<int>(std::lround(r));
    return static_cast<int>(std::lround(r / 4.f)) * 4;
}

const AtlasRegion* SpriteLibrary::Picture(std::string_view name, const PictureDef* def, float sizePx) {
    const int size = PictureStep(sizePx);
    // The placeholder has a key of its own: a name added to the library later still gets its picture.
    std::string key = (def ? "pic:" + std::string(name) : std::string("missing")) + ":" + std::to_string(size);
    if (const AtlasRegion* r = atlas_.Find(key)) return r;
    const raster::RgbaImage img = def ? raster::RasterizePicture(*def, size) : raster::MissingPicture(size, size);
    return atlas_.PutRgba(key, img.width, img.height, img.rgba.data());
}

// `make` runs only on a miss, and the layout is recorded only once the atlas has accepted the
// image.
template <class Make>
SpriteLibrary::Sliced SpriteLibrary::Slices(const std::string& key, Make make) {
    // A key found here was stored by an earlier call, so its layout is already in the map; layouts
    // outlive eviction and are rewritten when the source is painted again.
    if (const AtlasRegion* r = atlas_.Find(key)) return {r, layouts_[key]};
    NineSliceSource src = make();
    const AtlasRegion* r = atlas_.PutRgba(key, src.image.width, src.image.height, src.image.rgba.data());
    if (!r) return {};
    NineSlice ns{static_cast<float>(src.image.width), static_cast<float>(src.image.height), src.left, src.right, src.top,
                 src.bottom, src.padLeft, src.padRight, src.padTop, src.padBottom};
    layouts_[key] = ns;
    return {r, ns};
}

namespace {
int ShadeKey(float shade) { return std::clamp(static_cast<int>(std::lround(shade * 100.f)), 0, 100); }
}  // namespace

// The painter gets the rounded values, not the arguments, so the pixels match the key they are
// shared under.
SpriteLibrary::Sliced SpriteLibrary::Rounded(float radiusPx, float bottomShade) {
    const int r = RadiusStep(radiusPx);
    const int k = ShadeKey(bottomShade);
    return Slices("round:" + std::to_string(r) + ":" + std::to_string(k),
                  [r, k] { return raster::MakeRoundedSource(r, static_cast<float>(k) / 100.f); });
}

SpriteLibrary::Sliced SpriteLibrary::Panel(float radiusPx, float shadowPx, float lipPx, float bottomShade) {
    const int r = RadiusStep(radiusPx);
    const int s = std::clamp(static_cast<int>(std::lround(shadowPx)), 1, 32);
    // The lip is limited by the rounded radius, which is at least 1, so the clamp's bounds stay in
    // order.
    const int l = std::clamp(static_cast<int>(std::lround(lipPx)), 0, r);
    const int k = ShadeKey(bottomShade);
    return Slices("panel:" + std::to_string(r) + ":" + std::to_string(s) + ":" + std::to_string(l) + ":" +
                      std::to_string(k),
                  [r, s, l, k] { return raster::MakePanelSource(r, s, l, static_cast<float>(k) / 100.f); });
}

const AtlasRegion* SpriteLibrary::GradientStrip(int heightPx, float bottomShade) {
    // Taller than a page: the strip stretches a little rather than not showing at all.
    const int h = std::clamp(heightPx, 1, atlas_.pageSize() - 8);
    const int shade = std::clamp(static_cast<int>(std::lround(bottomShade * 100.f)), 0, 100);
    const std::string key = "grad:" + std::to_string(h) + ":" + std::to_string(shade);
    if (const AtlasRegion* r = atlas_.Find(key)) return r;
    // 4x4 ordered dither: the eye averages it into a smooth ramp.
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The width is a multiple of the 4-texel dither pattern, so strips laid side by side continue
    // it without a seam.
    const int w = kStripWidth;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const float bottom = static_cast<float>(shade) / 100.f;
    for (int y = 0; y < h; ++y) {
        const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.f;
        const float level = (1.f + (bottom - 1.f) * t) * 255.f;
        for (int x = 0; x < w; ++x) {
            // Thresholds run from 1/32 to 31/32. A level of 127.5 becomes 128 in half of the 16
            // cells and 127 in the others, which averages to 127.5; whole levels pass unchanged.
            const float threshold = (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.f;
            const int v = std::clamp(static_cast<int>(std::floor(level + threshold)), 0, 255);
            const auto u = static_cast<std::uint32_t>(v);
            px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                0xFF000000u | (u << 16) | (u << 8) | u;
        }
    }
    // Drawn at one texel per pixel, so the dither pattern is not smeared by filtering.
    return atlas_.Put(key, w, h, px.data());
}

}  // namespace eng::gl
