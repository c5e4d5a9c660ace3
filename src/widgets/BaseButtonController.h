#pragma once
// A button's pointer hooks on top of the tween base; the pressed look and the click live in
// ButtonController.
#include <functional>

#include "engine/UI.h"
#include "widgets/BehaviorController.h"

namespace ironpulse {

class BaseButtonController : public eng::Behaviour<BaseButtonController, BehaviorController> {
public:
    eng::Ref<eng::Image> imgButton;      // the button's own image, taken on creation
    std::function<void()> callBackClick;

    void Awake() override;

    bool ReceivesPointer() const override { return true; }
    // The engine has no hover events; these stay for the pointer hooks' full set.
    virtual void OnPointerExit(eng::PointerEventData&) {}
    virtual void OnPointerEnter(eng::PointerEventData&) {}
    void OnPointerUp(eng::PointerEventData&) override {}
    void OnPointerDown(eng::PointerEventData&) override {}
    void OnPointerClick(eng::PointerEventData&) override {}

    // Keeps the callback for the next click; a null one leaves the current callback.
    void OnClick(std::function<void()> callback);
};

}  // namespace ironpulse
