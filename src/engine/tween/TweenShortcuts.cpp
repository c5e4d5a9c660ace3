/*
 * Turns properties of transforms and UI widgets into tweens by giving a tween engine a getter and
 * setter lambda, an end value or strength, and a duration. The forms that take an engine do the
 * work: they test for null, build the tween with To, ToAngles, Jump, Shake or Punch, and pass it
 * through Bind for its target and life link. Scalar overloads widen one float to a vector and
 * forward, and the forms without an engine fetch the current world's engine and forward. The
 * lambdas capture raw pointers, so a new shortcut must go through Bind as well.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace eng {
namespace {

// The target is stored as a bare address, so DOKill must be given the same component the shortcut
// was called on. A Transform's tweens are filed under the Transform, not under its GameObject.
Tween Bind(Tween t, const void* target, const LifeToken& life) {
    return t.SetTarget(target).SetLink(life);
}

// Dereferences t without a test, so callers do their null check first. A Transform that has no
// game object yields an empty token.
const LifeToken& LifeOf(Transform* t) {
    // Static because the function returns a reference; an ordinary local would be gone by the time
    // Bind reads it.
    static const LifeToken none;
    return t->gameObject() ? t->gameObject()->life() : none;
}

// Looks the engine up on each call instead of caching it, so a tween lands in the world that is
// current when the shortcut runs. It is evaluated as an argument, before the null test in the
// engine form, so even a call with a null object needs a current world.
TweenEngine& Current() { return World::Get().tweens(); }

// Puts the same value on three axes: 2 becomes {2, 2, 2}.
Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

// --- position -----------------------------------------------------------------------------

Tween DOMove(TweenEngine& e, Transform* t, Vector3 end, float duration) {
    if (!t) return {};
    // Reads and writes through the position accessors, while DOLocalMove works on the
    // localPosition field directly.
    return Bind(e.To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration), t,
                LifeOf(t));
}

Tween DOLocalMove(TweenEngine& e, Transform* t, Vector3 end, float duration) {
    if (!t) return {};
    return Bind(e.To([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, end, duration), t,
                LifeOf(t));
}

Tween DOMoveX(TweenEngine& e, Transform* t, float end, float duration) {
    if (!t) return {};
    // Tweens a single float, with the setter merging it into the full position. This lets DOMoveX
    // and DOMoveY run together on one Transform: from (1, 5, 0), writing x = 4 gives (4, 5, 0) and
    // keeps whatever y the other tween has reached.
    return Bind(e.To([t] { return t->position().x; },
                     [t](float x) {
                         // Must be read afresh on each write. A position captured when the tween
                         // was made would put y and z back to their old values.
                         Vector3 p = t->position();
                         p.x = x;
                         t->SetPosition(p);
                     },
                     end, duration),
                t, LifeOf(t));
}

Tween DOMoveY(TweenEngine& e, Transform* t, float end, float duration) {
    if (!t) return {};
    return Bind(e.To([t] { return t->position().y; },
                     [t](float y) {
                         // Same merge as in DOMoveX, here keeping the current x and z.
                         Vector3 p = t->position();
                         p.y = y;
                         t->SetPosition(p);
                     },
                     end, duration),
                t, LifeOf(t));
}

Tween DOLocalMoveX(TweenEngine& e, Transform* t, float end, float duration) {
    if (!t) return {};
    // The field can be written one component at a time, so no read and merge of the whole vector
    // is needed.
    return Bind(e.To([t] { return t->localPosition.x; }, [t](float x) { t->localPosition.x = x; }, end, duration), t,
                LifeOf(t));
}

Tween DOLocalMoveY(TweenEngine& e, Transform* t, float end, float duration) {
    if (!t) return {};
    return Bind(e.To([t] { return t->localPosition.y; }, [t](float y) { t->localPosition.y = y; }, end, duration), t,
                LifeOf(t));
}

Tween DOJump(TweenEngine& e, Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
    if (!t) return {};
    // The setter writes all three components, so a DOMoveX or DOMoveY running on the same
    // Transform competes with it and the later write wins. jumpPower and numJumps go to the engine
    // unchecked.
    return Bind(e.Jump([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, jumpPower, numJumps,
                       duration),
                t, LifeOf(t));
}

Tween DOLocalJump(TweenEngine& e, Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
    if (!t) return {};
    return Bind(e.Jump([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, end, jumpPower,
                       numJumps, duration),
                t, LifeOf(t));
}

// --- scale and rotation -------------------------------------------------------------------

Tween DOScale(TweenEngine& e, Transform* t, Vector3 end, float duration) {
    if (!t) return {};
    return Bind(e.To([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, end, duration), t,
                LifeOf(t));
}

// Each axis heads for the same end value, so existing proportions are not kept: a scale of {1, 2,
// 1} tweened to 2 ends at {2, 2, 2}.
Tween DOScale(TweenEngine& e, Transform* t, float end, float duration) { return DOScale(e, t, Uniform(end), duration); }

Tween DORotate(TweenEngine& e, Transform* t, Vector3 endEuler, float duration) {
    if (!t) return {};
    // Uses ToAngles because plain interpolation of degrees would take the long way across the
    // wrap: from 350 to 10 it would turn back 340 degrees instead of going on by 20.
    return Bind(e.ToAngles([t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, endEuler,
                           duration),
                t, LifeOf(t));
}

Tween DOLocalRotate(TweenEngine& e, Transform* t, Vector3 endEuler, float duration) {
    if (!t) return {};
    return Bind(e.ToAngles([t] { return t->localEulerAngles; }, [t](Vector3 v) { t->localEulerAngles = v; }, endEuler,
                           duration),
                t, LifeOf(t));
}

// --- shakes and punches -------------------------------------------------------------------

Tween DOShakePosition(TweenEngine& e, Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    if (!t) return {};
    // Shakes take no end value, only a duration and a strength per axis. This one writes the whole
    // localPosition, so it competes with a DOLocalMove running on the same Transform.
    return Bind(e.Shake([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, duration, strength,
                        vibrato, randomness, fadeOut),
                t, LifeOf(t));
}

// Shakes all axes equally: strength 1 becomes {1, 1, 1}, depth included. To keep an axis still,
// use the vector overload with 0 for that axis.
Tween DOShakePosition(TweenEngine& e, Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakePosition(e, t, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(TweenEngine& e, Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    if (!t) return {};
    // Goes through Shake rather than ToAngles, so the engine is handed the Euler angles as an
    // ordinary vector, with strength in degrees.
    return Bind(e.Shake([t] { return t->localEulerAngles; }, [t](Vector3 v) { t->localEulerAngles = v; }, duration,
                        strength, vibrato, randomness, fadeOut),
                t, LifeOf(t));
}

Tween DOShakeRotation(TweenEngine& e, Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakeRotation(e, t, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

Tween DOShakeScale(TweenEngine& e, Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
    if (!t) return {};
    return Bind(e.Shake([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, duration, strength,
                        vibrato, randomness, fadeOut),
                t, LifeOf(t));
}

Tween DOShakeScale(TweenEngine& e, Transform* t, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
    return DOShakeScale(e, t, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

Tween DOPunchScale(TweenEngine& e, Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    // Here the vector comes before the duration, the reverse of the shake calls.
    return Bind(e.Punch([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, punch, duration, vibrato,
                        elasticity),
                t, LifeOf(t));
}

Tween DOPunchPosition(TweenEngine& e, Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Bind(e.Punch([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, punch, duration,
                        vibrato, elasticity),
                t, LifeOf(t));
}

// --- UI -----------------------------------------------------------------------------------

Tween DOAnchorPos(TweenEngine& e, RectTransform* rt, Vector2 end, float duration) {
    if (!rt) return {};
    // UI shortcuts link to the component's own life instead of going through LifeOf and the game
    // object.
    return Bind(e.To([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, end,
                     duration),
                rt, rt->life());
}

// Clamping the end as well as each written value keeps the timing right. With an end of 2, a
// linear fill from 0 would reach 1 halfway through the duration and then stand still.
Tween DOFillAmount(TweenEngine& e, Image* image, float end, float duration) {
    if (!image) return {};
    // Fill is a 0..1 quantity; an overshooting ease must not push it outside.
    return Bind(e.To([image] { return image->fillAmount; }, [image](float v) { image->fillAmount = Mathf::Clamp01(v); },
                     Mathf::Clamp01(end), duration),
                image, image->life());
}

Tween DOFade(TweenEngine& e, Image* image, float endAlpha, float duration) {
    if (!image) return {};
    // Only alpha is written, so red, green and blue stay free for other code to change during the
    // fade. Unlike the fill amount, endAlpha is not clamped.
    return Bind(e.To([image] { return image->color.a; }, [image](float a) { image->color.a = a; }, endAlpha, duration),
                image, image->life());
}

Tween DOFade(TweenEngine& e, Text* text, float endAlpha, float duration) {
    if (!text) return {};
    return Bind(e.To([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, endAlpha, duration), text,
                text->life());
}

Tween DOFade(TweenEngine& e, CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return {};
    // Fades the group's single alpha value and leaves the colours of individual widgets untouched.
    return Bind(e.To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration),
                group, group->life());
}

Tween DOColor(TweenEngine& e, Image* image, Color end, float duration) {
    if (!image) return {};
    // Assigns the whole colour, alpha included. An end colour with alpha 1 brings a faded image
    // back into view, and a DOFade running at the same time competes for alpha.
    return Bind(e.To([image] { return image->color; }, [image](Color c) { image->color = c; }, end, duration), image,
                image->life());
}

Tween DOColor(TweenEngine& e, Text* text, Color end, float duration) {
    if (!text) return {};
    return Bind(e.To([text] { return text->color; }, [text](Color c) { text->color = c; }, end, duration), text,
                text->life());
}

// Matches by target alone, so one call stops a move, a scale and a shake on the same Transform
// together.
int DOKill(TweenEngine& e, const void* target, bool complete) { return e.KillTarget(target, complete); }

// --- on the current world -----------------------------------------------------------------

Tween DOMove(Transform* t, Vector3 end, float duration) { return DOMove(Current(), t, end, duration); }
// The forms from here on add only the engine. Passing Current() first selects the overload that
// takes an engine, where the null test and the lambdas live, so behaviour is changed there and not
// here.
Tween DOLocalMove(Transform* t, Vector3 end, float duration) { return DOLocalMove(Current(), t, end, duration); }
Tween DOMoveX(Transform* t, float end, float duration) { return DOMoveX(Current(), t, end, duration); }
Tween DOMoveY(Transform* t, float end, float duration) { return DOMoveY(Current(), t, end, duration); }
Tween DOLocalMoveX(Transform* t, float end, float duration) { return DOLocalMoveX(Current(), t, end, duration); }
Tween DOLocalMoveY(Transform* t, float end, float duration) { return DOLocalMoveY(Current(), t, end, duration); }
Tween DOJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return DOJump(Current(), t, end, jumpPower, numJumps, duration);
}
Tween DOLocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return DOLocalJump(Current(), t, end, jumpPower, numJumps, duration);
}
Tween DOScale(Transform* t, Vector3 end, float duration) { return DOScale(Current(), t, end, duration); }
// Forwards twice: to the float form on an engine, which widens the value and calls the vector
// form.
Tween DOScale(Transform* t, float end, float duration) { return DOScale(Current(), t, end, duration); }
Tween DORotate(Transform* t, Vector3 endEuler, float duration) { return DORotate(Current(), t, endEuler, duration); }
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration) {
    return DOLocalRotate(Current(), t, endEuler, duration);
}
// Optional arguments arrive here already filled in from this form's own declaration. A default
// changed there must be changed on the engine form too, or the two will differ.
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakePosition(Current(), t, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakePosition(Current(), t, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeRotation(Current(), t, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeRotation(Current(), t, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeScale(Current(), t, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeScale(Current(), t, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return DOPunchScale(Current(), t, punch, duration, vibrato, elasticity);
}
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return DOPunchPosition(Current(), t, punch, duration, vibrato, elasticity);
}
Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration) { return DOAnchorPos(Current(), rt, end, duration); }
// The end value is passed on raw; the engine form clamps it.
Tween DOFillAmount(Image* image, float end, float duration) { return DOFillAmount(Current(), image, end, duration); }
Tween DOFade(Image* image, float endAlpha, float duration) { return DOFade(Current(), image, endAlpha, duration); }
Tween DOFade(Text* text, float endAlpha, float duration) { return DOFade(Current(), text, endAlpha, duration); }
Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    return DOFade(Current(), group, endAlpha, duration);
}
Tween DOColor(Image* image, Color end, float duration) { return DOColor(Current(), image, end, duration); }
Tween DOColor(Text* text, Color end, float duration) { return DOColor(Current(), text, end, duration); }
// Reaches only tweens held by the current world's engine. Those started on an explicit engine must
// be killed through that engine.
int DOKill(const void* target, bool complete) { return DOKill(Current(), target, complete); }

}  // namespace eng
