/*
 * Builds the outline tween from a getter and a setter; a null label gives an empty tween.
 */
#include "fight/TextOutlineTween.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace ironpulse {

eng::Tween DOOutlineColor(eng::Text* text, eng::Color end, float duration) {
    if (!text) return {};
    // Both lambdas hold this Ref and test it, so a destroyed label is left alone.
    eng::Ref<eng::Text> t(text);
    return eng::World::Get()
        .tweens()
        .To<eng::Color>([t] { return t ? t->outlineColor : eng::Color(); },
                        [t](eng::Color c) {
                            if (t) t->outlineColor = c;
                        },
                        end, duration)
        .SetTarget(text)
        .SetLink(text->gameObject()->life());
}

}  // namespace ironpulse
