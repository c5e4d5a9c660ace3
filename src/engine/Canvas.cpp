#include "engine/Canvas.h"

#include <cmath>

namespace eng {

CanvasSize CanvasForWindow(int w, int h) {
    if (w <= 0 || h <= 0) return {kDesignWidth, kDesignHeight};
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // Whole canvas pixels: the HUD and screenshots are laid out on them.
    if (aspect < kDesignWidth / kDesignHeight) return {kDesignWidth, std::round(kDesignWidth / aspect)};
    return {std::round(kDesignHeight * aspect), kDesignHeight};
}

}  // namespace eng
