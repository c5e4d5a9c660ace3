#pragma once
// What one frame draws, pass by pass, as the painter leaves it for the renderer.
#include "engine/Math.h"
#include "platform/gl/DrawBatch.h"

namespace eng::gl {

struct FrameData {
    Color background = Color::Hex(0x101018);  // the canvas colour (the camera's, when there is one)
    DrawBatch world;                          // the painted room and figures, painter's order
    DrawBatch ui;                             // every canvas, tree order
    std::size_t triangles() const { return world.triangleCount() + ui.triangleCount(); }
};

// Where the canvas lands in a target of tw x th pixels: centred, as large as fits.
struct CanvasFit {
    int x = 0, y = 0, w = 1, h = 1;  // pixels, from the bottom-left corner
    float scale = 1;                 // target pixels per canvas unit
    bool boxed = false;              // bars are left over on two sides
};
CanvasFit FitCanvas(float canvasW, float canvasH, int targetW, int targetH);

}  // namespace eng::gl
