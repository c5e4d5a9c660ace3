/*
 * Finds a canvas when the scene starts and keeps its object, or null without one.
 */
#include "core/BaseSceneController.h"

#include "engine/UI.h"
#include "engine/World.h"

namespace ironpulse {

void BaseSceneController::Start() {
    eng::Canvas* canvas = eng::FindObjectOfType<eng::Canvas>();
    canvas_ = canvas ? canvas->gameObject() : nullptr;
}

}  // namespace ironpulse
