/*
 * Fades the Image on the same object; each direction first kills the image's running tween, so the
 * latest call wins.
 */
#include "widgets/FadeEffect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

void FadeEffect::DoFadeIn() {
    eng::Debug::Log("Fade In");
    auto* image = GetComponent<eng::Image>();
    if (!image) return;
    eng::DOKill(image);
    image->color = eng::Color{0, 0, 0, 1};
    eng::DOFade(image, 0.f, kFadeInSeconds).SetEase(eng::Ease::Linear);
}

void FadeEffect::DoFadeOut() {
    eng::Debug::Log("Fade Out");
    auto* image = GetComponent<eng::Image>();
    if (!image) return;
    eng::DOKill(image);
    // Starts from the current alpha, so a fade-in cut short darkens again without a jump.
    eng::DOFade(image, 1.f, kFadeOutSeconds).SetEase(eng::Ease::Linear);
}

}  // namespace ironpulse
