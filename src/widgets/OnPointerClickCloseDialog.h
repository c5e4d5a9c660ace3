#pragma once
// The dimmed backdrop behind a dialog: a tap on it (a short press that barely moves) closes the
// dialog; a press that turns into a drag or is held does not. Pressing it always stops the room
// from turning under the dialog.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ironpulse {

class OnPointerClickCloseDialog final : public eng::Behaviour<OnPointerClickCloseDialog> {
public:
    static constexpr float kTapDistance = 0.2f;  // world units
    static constexpr float kTapTime = 0.2f;      // seconds
    static constexpr float kCloseDelay = 0.3f;   // the dialog's closing animation
    // Presses are measured this far in front of the main camera, about where the room stands.
    static constexpr float kPointerDepth = 10.f;

    eng::Ref<eng::GameObject> dialog;  // null: this object is the dialog
    eng::Ref<eng::Animator> animator;

    OnPointerClickCloseDialog() { ticks_ = false; }
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;

private:
    static eng::Vector3 WorldPoint(eng::Vector2 screen);
    eng::Routine CoHide();
    eng::Vector3 pressPoint_{};
    float pressTime_ = 0;
};

}  // namespace ironpulse
