/*
 * Marks the object to outlive scene loads, then destroys it if more than one component of its
 * exact type exists.
 */
#include "core/DontDestroy.h"

#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace ironpulse {

void DontDestroy::Awake() {
    eng::DontDestroyOnLoad(gameObject());
    int sameType = 0;
    for (DontDestroy* other : eng::FindObjectsOfType<DontDestroy>())
        if (typeid(*other) == typeid(*this)) ++sameType;
    if (sameType > 1) eng::Destroy(gameObject());
}

}  // namespace ironpulse
