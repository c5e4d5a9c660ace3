#pragma once
// From SDL's input to the engine's: pointer positions in logical canvas pixels (origin
// top left, y down: window points with the bars taken off and the scale divided out)
// to the canvas (origin bottom left, y up), and SDL key codes to the engine's keys.
#include "engine/Input.h"
#include "engine/Math.h"

namespace eng::sdl {

// A point at logical pixel (x, y) is taken at the pixel's centre.
Vector2 RendererToCanvas(float x, float y, float canvasHeight);
// KeyCode::None for keys the game does not use.
KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace eng::sdl
