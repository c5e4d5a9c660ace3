#pragma once
// What one frame draws, pass by pass, as the painter leaves it for the renderer.
#include "engine/Math.h"
#include "platform/gl/DrawBatch.h"

namespace eng::gl {

struct FrameData {
    Color background = Color::Hex(0x101018);  // the canvas colour (the camera's, when there is one)
    // The painted room and figures: first `worldOpaqueIndices` indices of opaque triangles,
    // nearest first, then the blended ones (soft edges, see-through shapes) in painter's order.
    // A vertex's place in the list is its depth: later vertices are nearer.
    DrawBatch world;
    std::size_t worldOpaqueIndices = 0;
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
