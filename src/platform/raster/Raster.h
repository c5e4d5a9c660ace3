#pragma once
// The CPU rasteriser of code-drawn pictures: plain RGBA8 images that any renderer can
// upload as they are (the OpenGL renderer keeps them in its texture atlas).
//
//   RgbaImage RasterizePicture(const PictureDef&, int heightPx)  a picture at a height
//   RgbaImage MissingPicture(int w, int h)                       the placeholder: a magenta checker
//
// Edges are anti-aliased analytically; colours are straight (not premultiplied) alpha, and a
// clear pixel next to a shape takes the shape's colour, so filtered edges show no halo.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Picture.h"

namespace eng::raster {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows top to bottom, straight alpha
    Color PixelAt(int x, int y) const;
};

// A canvas of `width` x `height` pixels showing design units 0..designW, 0..designH.
class Raster final : public PictureCanvas {
public:
    Raster(int width, int height, float designW, float designH);

    int width() const { return w_; }
    int height() const { return h_; }
    float pixelsPerUnit() const override { return scale_; }
    float designWidth() const override { return designW_; }
    void Fill(ShapeRef shape, const PicturePaint& paint, float softnessPx = 1.f) override;

    RgbaImage ToImage() const;

private:
    static float Coverage(float distPx, float softness);
    void Blend(int x, int y, Color c, float coverage);
    int w_, h_;
    float designW_, designH_;
    float scale_;
    std::vector<float> px_;  // premultiplied RGBA
};

// The picture painted `heightPx` pixels high (its width follows its aspect).
RgbaImage RasterizePicture(const PictureDef& def, int heightPx);
// What stands in for a picture that does not exist: a magenta and black checker, loud on purpose.
RgbaImage MissingPicture(int width, int height);

}  // namespace eng::raster
