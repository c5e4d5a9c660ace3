#pragma once
// The small services that sit beside the game: install attribution, the window's toasts, the
// device check on a scene's light and the country lookup's diagnostic line.
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "scenes/Scenes.h"

namespace ironpulse {

// The attribution manager and the toast layer, made once; both outlive every scene.
void EnsureRunServices(const GameContext& context);
// Shadows of `light` off on a device below what they need.
void AddCheckDevice(eng::GameObject* holder, eng::Light* light);
// Continent, country and city on one line under `parent` when a lookup address is set.
void BuildLocatingPanel(eng::GameObject* parent, const GameContext& context);

}  // namespace ironpulse
