/*
 * Two stateless conversions that PumpEvents applies to SDL input before queueing it.
 */
#include "platform/sdl/InputMapping.h"

#include <SDL.h>

namespace eng::sdl {

// On a canvas 1920 high, logical (0, 0) becomes (0.5, 1919.5).
Vector2 RendererToCanvas(float x, float y, float canvasHeight) { return {x + 0.5f, canvasHeight - (y + 0.5f)}; }

KeyCode KeyFromSdl(int k) {
    // Relies on KeyCode listing A to Z, and Alpha0 to Alpha9 below, consecutively: SDLK_c becomes
    // A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return KeyCode::None;
    }
}

}  // namespace eng::sdl
