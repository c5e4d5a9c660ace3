/*
 * Stores the button's image and click callback for derived classes; OnClick replaces, never adds.
 */
#include "widgets/BaseButtonController.h"

#include <utility>

namespace ironpulse {

void BaseButtonController::Awake() { imgButton = GetComponent<eng::Image>(); }

void BaseButtonController::OnClick(std::function<void()> callback) {
    if (callback) callBackClick = std::move(callback);
}

}  // namespace ironpulse
