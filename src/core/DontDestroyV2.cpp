/*
 * Marks the object persistent in Awake, with no check for duplicates.
 */
#include "core/DontDestroyV2.h"

#include "engine/GameObject.h"

namespace ironpulse {

void DontDestroyV2::Awake() { eng::DontDestroyOnLoad(gameObject()); }

}  // namespace ironpulse
