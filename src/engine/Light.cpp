/*
 * Picks the scene's light by scanning the world's components, and takes its direction from its
 * transform.
 */
#include "engine/Light.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace eng {

Vector3 Light::direction() const { return transform().forward(); }

Light* Light::main() {
    Light* found = nullptr;
    World::Get().ForEachComponent([&](Component& c) {
        // The walk continues after a hit, so this keeps the first match.
        if (found) return;
        if (auto* l = dynamic_cast<Light*>(&c); l && l->isActiveAndEnabled()) found = l;
    });
    return found;
}

}  // namespace eng
