/*
 * Runs the countdown as one coroutine, started on each enabling. Every one-second pass sets a
 * digit, pops its scale and starts delayed fades, and the outline fade's completion restores
 * colours and scale for the next digit.
 */
#include "fight/UiCountDown.h"

#include <string>

#include "engine/UI.h"
#include "fight/TextOutlineTween.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

void UiCountDown::OnEnable() { StartCoroutine(CoCount()); }

eng::Routine UiCountDown::CoCount() {
    eng::GameObject* digit = timeCountDown.get();
    eng::Text* text = digit ? digit->GetComponent<eng::Text>() : nullptr;
    eng::Image* backdrop = gameObject()->childCount() > 1 ? gameObject()->GetChild(1)->GetComponent<eng::Image>() : nullptr;
    if (!digit || !text) co_return;
    digit->transform.localScale = {2, 2, 2};
    for (int i = 0;; ++i) {
        // 3 - i gives 3, 2 and 1; at i = 3 the last digit has had its full second and the display
        // hides.
        if (i > 2) {
            gameObject()->SetActive(false);
            co_return;
        }
        text->text = std::to_string(3 - i);
        if (backdrop) eng::DOFade(backdrop, 0.f, 0.5f).SetDelay(0.5f);
        eng::DOColor(text, eng::Color(1, 1, 1, 0), 0.5f).SetDelay(0.5f);
        eng::Ref<eng::Text> t(text);
        eng::Ref<eng::Image> b(backdrop);
        eng::Ref<eng::GameObject> d(digit);
        // The delay and fade add up to 0.5 + 0.5 = 1 s, the length of the wait below, so a change
        // to one needs the other changed.
        DOOutlineColor(text, eng::Color(0, 0, 0, 0), 0.5f)
            .SetDelay(0.5f)
            .OnComplete([t, b, d] {
                if (d) d->transform.localScale = {2, 2, 2};
                if (t) {
                    t->color = eng::Color::white();
                    t->outlineColor = eng::Color(0, 0, 0, 128.f / 255.f);
                }
                if (b) b->color = eng::Color::white();
            });
        digit->transform.localScale = {2, 2, 2};
        eng::DOScale(&digit->transform, 1.f, 0.2f).SetEase(eng::Ease::Linear);
        co_await eng::WaitForSeconds(1.f);
    }
}

}  // namespace ironpulse
