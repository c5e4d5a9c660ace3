#pragma once
// The logical canvas follows the shape of the window: the portrait design box (1080 x 1920)
// always fits whole, and the canvas grows on the window's longer side, so a tall phone gets a
// taller canvas and a tablet a wider one. The scene fills the extra room; the HUD, anchored to
// the canvas edges, moves out with them.

namespace eng {

struct CanvasSize {
    float width = 0, height = 0;
};

inline constexpr float kDesignWidth = 1080, kDesignHeight = 1920;

// Canvas for a window of w x h pixels; the design box itself when either side is not positive.
CanvasSize CanvasForWindow(int w, int h);

}  // namespace eng
