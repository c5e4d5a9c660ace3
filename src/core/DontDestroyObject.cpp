/*
 * Marks the object persistent in Start, with no check for duplicates.
 */
#include "core/DontDestroyObject.h"

#include "engine/GameObject.h"

namespace ironpulse {

void DontDestroyObject::Start() { eng::DontDestroyOnLoad(gameObject()); }

}  // namespace ironpulse
