#pragma once
// Short messages at the bottom of the screen that fade out by themselves, one after another.
// `currentActivity` is the window's toast layer, found when the scene starts; without one a
// toast is dropped (the failure is logged once).
#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

// The window's toast layer: a plate with a label, hidden between toasts.
class ToastView final : public eng::Behaviour<ToastView> {
public:
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;
    static constexpr float kFadeSeconds = 0.2f;

    eng::Ref<eng::GameObject> plate;
    eng::Ref<eng::CanvasGroup> group;
    eng::Ref<eng::Text> label;

    void Show(const std::string& text, bool longToast);
    std::size_t waiting() const { return queue_.size(); }

private:
    struct Toast {
        std::string text;
        float seconds;
    };
    eng::Routine CoShowAll();
    eng::Routine CoFade(float from, float to);
    std::deque<Toast> queue_;
    eng::RoutineHandle showing_;
};

class ToastFactoryAndroid final : public eng::Behaviour<ToastFactoryAndroid> {
public:
    inline static eng::Ref<ToastFactoryAndroid> Instance;

    eng::Ref<ToastView> currentActivity;
    bool isLongToast = false;
    std::string activityPath = "Toasts";  // where the window keeps its toast layer

    void Start() override;
    void SendToastyToast(const std::string& message);
    void ToggleToastLength() { isLongToast = !isLongToast; }
};

}  // namespace ironpulse
