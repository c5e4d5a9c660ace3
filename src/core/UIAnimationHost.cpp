/*
 * Connects the panels' static hooks to the tween engine, to this component's routine runner and to
 * its lists of screens and popups. Awake installs the hooks, panels then call them while showing
 * and hiding, and OnDestroy empties them if they still belong to this host. The lists only grow
 * when panels play; entries for hidden or destroyed panels are dropped when a list is next
 * queried.
 */
#include "core/UIAnimationHost.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

using namespace eng;

namespace {
// The one host whose hooks are in place; a host going away clears only its own.
const UIAnimationHost* installed = nullptr;
}  // namespace

void UIAnimationHost::Awake() { Install(); }

void UIAnimationHost::OnDestroy() {
    if (installed != this) return;
    UIAnimation::ClearHooks();
    installed = nullptr;
}

void UIAnimationHost::Install() {
    // A later host takes over the hooks, after which the earlier one's OnDestroy leaves them
    // alone.
    installed = this;
    // The hooks are static and may be called after this host is gone, so they capture a reference
    // they can test.
    Ref<UIAnimationHost> self(this);
    UIAnimation::SlideAnim = [](RectTransform* rect, Vector2 to, float duration, float delay, UIAnimation::Callback onStart,
                                UIAnimation::Callback onComplete, Ease ease) {
        DOAnchorPos(rect, to, duration)
            .SetEase(ease)
            .SetDelay(delay)
            .SetUpdate(true)
            .OnStart([onStart] { if (onStart) onStart(); })
            .OnComplete([onComplete] { if (onComplete) onComplete(); });
    };
    UIAnimation::FadeCanvasAnim = [](CanvasGroup* group, float duration, float delay, float alpha,
                                     UIAnimation::Callback onStart, UIAnimation::Callback onComplete, Ease ease) {
        // The hook takes duration, delay, alpha, while the tween wants alpha first. All three are
        // floats, so a mix-up would still compile.
        DOFade(group, alpha, duration)
            .SetEase(ease)
            .SetDelay(delay)
            .SetUpdate(true)
            .OnStart([onStart] { if (onStart) onStart(); })
            .OnComplete([onComplete] { if (onComplete) onComplete(); });
    };
    UIAnimation::FadeImageAnim = [](Image* image, float duration, float delay, float alpha, UIAnimation::Callback onStart,
                                    UIAnimation::Callback onComplete, Ease ease) {
        DOFade(image, alpha, duration)
            .SetEase(ease)
            .SetDelay(delay)
            .SetUpdate(true)
            .OnStart([onStart] { if (onStart) onStart(); })
            .OnComplete([onComplete] { if (onComplete) onComplete(); });
    };
    UIAnimation::DoStartCoroutine = [self](Routine routine) {
        // With the host gone the routine is dropped, and the request has no effect.
        if (self) self->StartCoroutine(std::move(routine));
    };
    UIAnimation::CheckScreenExist = [self](UIAnimation::NavigationType type) {
        // While a screen is open, entering or leaving, another screen is refused; other navigation
        // types pass.
        return self && type == UIAnimation::NavigationType::Screen && self->Exists(type);
    };
    // Popups stack over one another (the dialog queue keeps the ones that must not overlap apart).
    UIAnimation::CheckPopupExist = [](UIAnimation::NavigationType) { return false; };
    UIAnimation::AddNewScreen = [self](UIAnimation* panel) {
        // The same panel may be added again on its exit; Open sorts that out.
        if (self) self->screens_.emplace_back(panel);
    };
    UIAnimation::AddNewPopup = [self](UIAnimation* panel) {
        if (self) self->popups_.emplace_back(panel);
    };
    UIAnimation::GetUIParent = [self]() -> RectTransform* {
        return self ? self->GetComponent<RectTransform>() : nullptr;
    };
    UIAnimation::SoundPlay = [self](const std::string& name) {
        if (self && self->playSound) self->playSound(name);
    };
}

std::vector<UIAnimation*> UIAnimationHost::Open(std::vector<Ref<UIAnimation>>& list) {
    // Prunes the stored list itself, then builds a result without repeats: with B hidden, A, B, A
    // shrinks to A, A and yields just A. The result holds bare pointers, so it is meant for
    // immediate use.
    std::erase_if(list, [](const Ref<UIAnimation>& p) { return !p || p->Status() == UIAnimStatus::IsHide; });
    std::vector<UIAnimation*> open;
    for (const auto& p : list)
        if (std::find(open.begin(), open.end(), p.get()) == open.end()) open.push_back(p.get());
    return open;
}

std::vector<UIAnimation*> UIAnimationHost::OpenScreens() { return Open(screens_); }
std::vector<UIAnimation*> UIAnimationHost::OpenPopups() { return Open(popups_); }

bool UIAnimationHost::Exists(UIAnimation::NavigationType type) {
    // Asking also prunes screens_, since OpenScreens goes through Open.
    return type == UIAnimation::NavigationType::Screen && !OpenScreens().empty();
}

}  // namespace ironpulse
