/*
 * Plays a popup's entry as one coroutine that starts afresh whenever the object is enabled.
 */
#include "ui/PopupShowAnim.h"

#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

void PopupShowAnim::OnEnable() { PopupShow(); }


void PopupShowAnim::PopupShow() {
    StopAllCoroutines();
    for (auto& part : listObject) {
        if (!part) continue;
        // A tween left from the last showing would keep scaling the part after its reset to 0.
        eng::DOKill(&part->transform);
        part->transform.localScale = {0, 0, 1};
    }
    StartCoroutine(CoPopupShow());
}

eng::Routine PopupShowAnim::CoPopupShow() {
    for (std::size_t i = 0; i < listObject.size(); ++i) {
        eng::GameObject* part = listObject[i].get();
        // An empty slot is skipped without a wait.
        if (!part) continue;
        const bool first = i == 0;
        const float duration = first ? kFirstDuration : kNextDuration;
        eng::DOScale(&part->transform, 1.f, duration).SetEase(first ? eng::Ease::Linear : eng::Ease::OutBounce);
        co_await eng::WaitForSeconds(duration);
    }
}

}  // namespace ironpulse
