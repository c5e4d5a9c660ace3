/*
 * Paints shapes given as signed distances into a float canvas and converts it to 8-bit images.
 * Fill samples the shape at each pixel centre, Coverage turns the distance into an edge weight,
 * and Blend lays the paint over what is there, so the order of fills matters. The canvas is
 * premultiplied; ToImage divides the alpha out again. RasterizePicture runs this whole path for
 * one picture, while MissingPicture writes its pixels directly.
 */
#include "platform/raster/Raster.h"

#include <algorithm>
#include <cmath>

namespace eng::raster {

Color RgbaImage::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.f, rgba[i + 1] / 255.f, rgba[i + 2] / 255.f, rgba[i + 3] / 255.f};
}

// The smaller of the two ratios is used, so the whole design area fits without distortion: 200 x
// 50 pixels for 100 x 100 units gives 0.5 pixels per unit. Both design sizes must be above zero.
// The canvas starts fully clear.
Raster::Raster(int width, int height, float designW, float designH)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), designW_(designW), designH_(designH),
      scale_(std::min(static_cast<float>(std::max(width, 1)) / designW, static_cast<float>(std::max(height, 1)) / designH)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4, 0.f) {}

void Raster::Fill(ShapeRef shape, const PicturePaint& paint, float softness) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Vector2 p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
            // The shape answers in design units, negative inside; scaling gives pixels, the unit
            // softness is in.
            const float cov = Coverage(shape(p) * scale_, softness);
            if (cov > 0) Blend(x, y, paint.At(p), cov);
        }
}

// A pixel centre on the edge gets 0.5, and a hard edge fades over one pixel. Softness 4 spreads
// the fade from -2 to 2: at d = 1, t is 0.25 and the result about 0.16.
float Raster::Coverage(float d, float softness) {
    if (softness <= 1.f) return std::clamp(0.5f - d, 0.f, 1.f);
    // A smooth ramp for blurred edges.
    const float t = std::clamp(0.5f - d / softness, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Source-over blending of a straight colour onto premultiplied pixels. Half-covered opaque white
// over opaque black gives 0.5 in each colour and alpha 1. The caller keeps x and y inside the
// canvas.
void Raster::Blend(int x, int y, Color c, float coverage) {
    float* d = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
    const float a = std::clamp(c.a * coverage, 0.f, 1.f);
    const float keep = 1 - a;
    d[0] = c.r * a + d[0] * keep;
    d[1] = c.g * a + d[1] * keep;
    d[2] = c.b * a + d[2] * keep;
    d[3] = a + d[3] * keep;
}

RgbaImage Raster::ToImage() const {
    const std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
    RgbaImage out{w_, h_, std::vector<std::uint8_t>(n * 4)};
    auto q = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    // Takes the colour from one pixel and the alpha separately. The source pixel's alpha must be
    // above zero because it is the divisor; both calls below ensure that.
    auto put = [&](std::size_t i, std::size_t from, float alpha) {
        const float* d = &px_[from * 4];
        out.rgba[i * 4 + 0] = q(d[0] / d[3]);
        out.rgba[i * 4 + 1] = q(d[1] / d[3]);
        out.rgba[i * 4 + 2] = q(d[2] / d[3]);
        out.rgba[i * 4 + 3] = q(alpha);
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
            const float a = px_[i * 4 + 3];
            if (a > 0) {
                put(i, i, a);
                continue;
            }
            // A clear pixel takes the colour of its most opaque neighbour, so that a filtered
            // edge fades to the shape's own colour instead of to a light or dark halo.
            std::size_t best = n;
            float bestA = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                    const std::size_t j = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(nx);
                    // Strictly greater, so the first of equals wins and the clear centre never
                    // does. Reading the canvas, not the output, keeps borrowed colours from
                    // spreading further than one pixel.
                    if (px_[j * 4 + 3] > bestA) { bestA = px_[j * 4 + 3]; best = j; }
                }
            if (best < n) {
                put(i, best, 0);
            } else {
                out.rgba[i * 4 + 0] = out.rgba[i * 4 + 1] = out.rgba[i * 4 + 2] = 255;
                out.rgba[i * 4 + 3] = 0;
            }
        }
    return out;
}

RgbaImage RasterizePicture(const PictureDef& def, int heightPx) {
    const int h = std::max(1, heightPx);
    // A zero, negative or non-finite aspect falls back to a square.
    const float aspect = def.aspect > 0 && std::isfinite(def.aspect) ? def.aspect : 1.f;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * aspect)));
    // The design area is always 100 units high. Height 64 with aspect 1.5 gives 96 x 64 pixels for
    // 150 x 100 units, a scale of 0.64.
    Raster r(w, h, 100.f * aspect, 100.f);
    if (def.paint) def.paint(r);
    return r.ToImage();
}

RgbaImage MissingPicture(int width, int height) {
    RgbaImage out{std::max(1, width), std::max(1, height), {}};
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    // About four squares across whatever the size, so the checker reads at a glance.
    const int cell = std::max(2, std::min(out.width, out.height) / 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    return out;
}

}  // namespace eng::raster
