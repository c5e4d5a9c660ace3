/*
 * The factory finds the toast layer at start and hands it each message; the layer queues them, and
 * one coroutine fades each in, holds it and fades it out until the queue is empty.
 */
#include "services/ToastFactoryAndroid.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace ironpulse {

void ToastView::Show(const std::string& text, bool longToast) {
    queue_.push_back({text, longToast ? kLongSeconds : kShortSeconds});
    // A running coroutine reaches the new toast by itself; a second one would work the same plate
    // at the same time.
    if (!showing_ || !eng::World::Get().routines.IsRunning(showing_)) showing_ = StartCoroutine(CoShowAll());
}

eng::Routine ToastView::CoFade(float from, float to) {
    for (float t = 0; t < kFadeSeconds; t += eng::Time::unscaledDeltaTime()) {
        if (group) group->alpha = from + (to - from) * std::clamp(t / kFadeSeconds, 0.f, 1.f);
        co_await eng::NextFrame{};
    }
    if (group) group->alpha = to;
}

eng::Routine ToastView::CoShowAll() {
    while (!queue_.empty()) {
        const Toast toast = queue_.front();
        queue_.pop_front();
        if (label) label->text = toast.text;
        if (plate) plate->SetActive(true);
        co_await CoFade(0.f, 1.f);
        co_await eng::WaitForSecondsRealtime(toast.seconds);
        co_await CoFade(1.f, 0.f);
        if (plate) plate->SetActive(false);
    }
}

void ToastFactoryAndroid::Start() {
    Instance = this;
    eng::GameObject* layer = eng::World::Get().FindByPath(activityPath);
    currentActivity = layer ? layer->GetComponent<ToastView>() : nullptr;
    if (!currentActivity) eng::Debug::LogError("Toasts: the window has no toast layer at '" + activityPath + "'");
}

void ToastFactoryAndroid::SendToastyToast(const std::string& message) {
    if (currentActivity) currentActivity->Show(message, isLongToast);
}

}  // namespace ironpulse
