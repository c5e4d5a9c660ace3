/*
 * Picks the screen's colour and glow each frame from the clock and the animator's state, keeping
 * no progress of its own.
 */
#include "manage/TiviScreen.h"

#include <cmath>

#include "engine/Time.h"

namespace ironpulse {

bool TiviScreen::isRunning() const { return animator && animator->currentState() == "run"; }

void TiviScreen::Update() {
    eng::MeshRenderer* r = screen.get();
    if (!r) return;
    if (!isRunning() || programme.empty()) {
        r->material.color = offColor;
        r->material.emission = 0.1f;
        return;
    }
    // Time in beats: 0.675 s at 0.45 s per colour gives 1.5, so i = 1, f = 0.5 and the blend is f
    // * f = 0.25.
    const float t = eng::Time::time() / beat;
    const std::size_t n = programme.size();
    const std::size_t i = static_cast<std::size_t>(std::floor(t)) % n;
    const float f = t - std::floor(t);
    r->material.color = eng::Color::Lerp(programme[i], programme[(i + 1) % n], f * f);
    r->material.emission = 0.85f + 0.15f * std::sin(t * 6.283f);
}

}  // namespace ironpulse
