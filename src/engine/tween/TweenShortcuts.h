#pragma once
// Tween shortcuts on scene objects. Each tween uses its object as the target (so
// DOKill(object) stops it) and is linked to the object's life: once the object is
// destroyed the tween stops quietly instead of writing to freed memory.
// A null object gives an empty handle and does nothing.
//
// Every shortcut comes in two forms: one on the current world's tween engine and
// one on an explicit engine (tools and tests that run without a world).
#include "engine/tween/TweenEngine.h"

namespace eng {

class Transform;
class RectTransform;
class Image;
class Text;
class CanvasGroup;

// --- transform: position ----------------------------------------------------------------
Tween DOMove(TweenEngine& e, Transform* t, Vector3 end, float duration);
Tween DOLocalMove(TweenEngine& e, Transform* t, Vector3 end, float duration);
Tween DOMoveX(TweenEngine& e, Transform* t, float end, float duration);
Tween DOMoveY(TweenEngine& e, Transform* t, float end, float duration);
Tween DOLocalMoveX(TweenEngine& e, Transform* t, float end, float duration);
Tween DOLocalMoveY(TweenEngine& e, Transform* t, float end, float duration);
Tween DOJump(TweenEngine& e, Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(TweenEngine& e, Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);

// --- transform: scale and rotation (euler degrees, short way round) ----------------------
Tween DOScale(TweenEngine& e, Transform* t, Vector3 end, float duration);
Tween DOScale(TweenEngine& e, Transform* t, float end, float duration);
Tween DORotate(TweenEngine& e, Transform* t, Vector3 endEuler, float duration);
Tween DOLocalRotate(TweenEngine& e, Transform* t, Vector3 endEuler, float duration);

// --- transform: shakes and punches (local values) ---------------------------------------
Tween DOShakePosition(TweenEngine& e, Transform* t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOShakePosition(TweenEngine& e, Transform* t, float duration, float strength = 1.f, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOShakeRotation(TweenEngine& e, Transform* t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOShakeRotation(TweenEngine& e, Transform* t, float duration, float strength = 90.f, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOShakeScale(TweenEngine& e, Transform* t, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90.f, bool fadeOut = true);
Tween DOShakeScale(TweenEngine& e, Transform* t, float duration, float strength = 1.f, int vibrato = 10,
                   float randomness = 90.f, bool fadeOut = true);
Tween DOPunchScale(TweenEngine& e, Transform* t, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.f);
Tween DOPunchPosition(TweenEngine& e, Transform* t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);

// --- UI -------------------------------------------------------------------------------------
Tween DOAnchorPos(TweenEngine& e, RectTransform* rt, Vector2 end, float duration);
Tween DOFillAmount(TweenEngine& e, Image* image, float end, float duration);  // end clamped to 0..1
Tween DOFade(TweenEngine& e, Image* image, float endAlpha, float duration);
Tween DOFade(TweenEngine& e, Text* text, float endAlpha, float duration);
Tween DOFade(TweenEngine& e, CanvasGroup* group, float endAlpha, float duration);
Tween DOColor(TweenEngine& e, Image* image, Color end, float duration);
Tween DOColor(TweenEngine& e, Text* text, Color end, float duration);

// Kills the tweens whose target is `target` (a Transform, Image, ...); returns how many.
int DOKill(TweenEngine& e, const void* target, bool complete = false);

// --- the same on the current world's engine ------------------------------------------------
Tween DOMove(Transform* t, Vector3 end, float duration);
Tween DOLocalMove(Transform* t, Vector3 end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOScale(Transform* t, Vector3 end, float duration);
Tween DOScale(Transform* t, float end, float duration);
Tween DORotate(Transform* t, Vector3 endEuler, float duration);
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration);
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.f,
                      bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f,
                      bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.f,
                      bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90.f, int vibrato = 10, float randomness = 90.f,
                      bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.f,
                   bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f,
                   bool fadeOut = true);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration);
Tween DOFillAmount(Image* image, float end, float duration);
Tween DOFade(Image* image, float endAlpha, float duration);
Tween DOFade(Text* text, float endAlpha, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOColor(Image* image, Color end, float duration);
Tween DOColor(Text* text, Color end, float duration);
int DOKill(const void* target, bool complete = false);

}  // namespace eng
