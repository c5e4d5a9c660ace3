/*
 * Carries a panel between hidden and shown: a request becomes a routine that waits until the panel
 * is free, marks it as animating and calls Play, which hands the motion to an installed hook. The
 * hook's completion callback leads back to Completed, which settles the status and runs callbacks
 * and events; on an entry the children's cascade comes in between, on an exit it runs alongside.
 * Hooks and the rest position are static, so panels share them, and they must be in place before a
 * panel is asked to show or hide. The static tween helpers drive the tween engine directly and
 * touch no panel state.
 */
#include "core/UIAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"

namespace ironpulse {

using namespace eng;

const char* ToString(UIAnimStatus status) {
    switch (status) {
        case UIAnimStatus::IsHide: return "IsHide";
        case UIAnimStatus::IsAnimationShow: return "IsAnimationShow";
        case UIAnimStatus::IsAnimationHide: return "IsAnimationHide";
        case UIAnimStatus::IsShow: return "IsShow";
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn about an
    // enumerator left out above.
    return "?";
}

namespace {

const char* MoveName(UIAnimation::MovePosition p) {
    switch (p) {
        case UIAnimation::MovePosition::ParentPosition: return "ParentPosition";
        case UIAnimation::MovePosition::LocalPosition: return "LocalPosition";
        case UIAnimation::MovePosition::TopScreenEdge: return "TopScreenEdge";
        case UIAnimation::MovePosition::RightScreenEdge: return "RightScreenEdge";
        case UIAnimation::MovePosition::BottomScreenEdge: return "BottomScreenEdge";
        case UIAnimation::MovePosition::LeftScreenEdge: return "LeftScreenEdge";
    }
    return "?";
}

// Calling an empty std::function throws, so callbacks that may be empty go through this test.
void Call(const UIAnimation::Callback& fn) {
    if (fn) fn();
}

// A hook the host left empty makes the show or hide fail, loudly.
template <class Hook>
const Hook& Need(const Hook& hook, const char* name) {
    // Play catches this, logs the text and puts the status back to IsHide.
    if (!hook) throw std::runtime_error(std::string(name) + " is not installed");
    return hook;
}

}  // namespace

// A hook added to the class has to be emptied here too, or it would outlive the host that
// installed it. The shared rest position goes back to the origin as well.
void UIAnimation::ClearHooks() {
    SlideAnim = nullptr;
    FadeCanvasAnim = nullptr;
    FadeImageAnim = nullptr;
    DoStartCoroutine = nullptr;
    CheckScreenExist = nullptr;
    CheckPopupExist = nullptr;
    AddNewScreen = nullptr;
    AddNewPopup = nullptr;
    GetUIParent = nullptr;
    SoundPlay = nullptr;
    startAnchoredPosition2D = {0, 0};
}

std::string UIAnimation::PanelName() const { return gameObject() ? gameObject()->name : std::string("?"); }

// Looks the component up again whenever the cached reference is empty. Null means the panel has no
// RectTransform, which callers have to handle.
RectTransform* UIAnimation::Rect() {
    if (!rectTransform) rectTransform = GetComponent<RectTransform>();
    return rectTransform.get();
}

// Unlike Rect, this adds the component when it is missing, so a fade works on a panel built
// without one.
CanvasGroup* UIAnimation::Group() {
    if (!canvasGroup && gameObject()) canvasGroup = gameObject()->GetOrAddComponent<CanvasGroup>();
    return canvasGroup.get();
}

void UIAnimation::Awake() { Rect(); }

void UIAnimation::Start() {
    // A panel shown before its first frame (built hidden, then shown) keeps what it was asked.
    if (played_) return;
    try {
        // Hiding first does not defeat animationAtStart: a slide in or fade in sets the object
        // active again when it plays.
        gameObject()->SetActive(!hideAtStart);
        if (animationAtStart) Show();
    } catch (const std::exception& e) {
        Debug::LogError("[UIAnimation] " + PanelName() + "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!" + e.what());
    }
}

void UIAnimation::SetStatus(UIAnimStatus status) {
    if (status == status_) return;
    // Stored before the listener runs, so a listener that reads Status() sees the new value.
    status_ = status;
    if (OnStatusChanged) OnStatusChanged(status);
}

// ---- Show and hide ------------------------------------------------------------------------------

void UIAnimation::Show(Callback onStart, Callback onCompleted, bool isPlayBack) {
    Show(std::move(onStart), std::move(onCompleted), nullptr, isPlayBack);
}

void UIAnimation::Show(Callback onStart, Callback onCompleted, Callback onHide, bool isPlayBack) {
    // Stored at once, before the routine has checked whether the show can go ahead. The overload
    // without onHide passes null, which drops the callback of an earlier Show.
    onHideCompleted = std::move(onHide);
    // Set now because the routine may reach Play only frames later; a Start in between would
    // otherwise apply hideAtStart to a panel already asked to show.
    played_ = true;
    if (!DoStartCoroutine) {
        Debug::LogError("[UIAnimation] " + PanelName() + ": cannot show, DoStartCoroutine is not installed");
        return;
    }
    DoStartCoroutine(CoShow(Ref<UIAnimation>(this), std::move(onStart), std::move(onCompleted), isPlayBack));
}

void UIAnimation::Hide(Callback onCompleted) {
    if (!DoStartCoroutine) {
        Debug::LogError("[UIAnimation] " + PanelName() + ": cannot hide, DoStartCoroutine is not installed");
        return;
    }
    DoStartCoroutine(CoHide(Ref<UIAnimation>(this), std::move(onCompleted)));
}

// The routines run on the host's runner, so the panel may be gone by the time they resume.
Routine UIAnimation::CoShow(Ref<UIAnimation> self, Callback onStart, Callback onCompleted, bool isPlayBack) {
    const NavigationType nav = self->navigation;
    // An empty check counts as no objection. A refusal ends the request for good instead of
    // queueing it, and neither onStart nor onCompleted runs.
    if (CheckScreenExist && CheckScreenExist(nav)) co_return;
    if (CheckPopupExist && CheckPopupExist(nav)) co_return;
    while (self && self->IsAnimation()) co_await NextFrame{};
    // The state may have changed during the wait: a second Show that waited out the first finds
    // IsShow and stops here, so its onStart and onCompleted never run.
    if (!self || self->status_ == UIAnimStatus::IsShow) co_return;
    // Set before Play, so that further requests wait and a host that filters by status already
    // counts the panel as open.
    self->SetStatus(UIAnimStatus::IsAnimationShow);
    self->Play(self->animationIn, isPlayBack, std::move(onStart), std::move(onCompleted), nullptr);
}

// A Hide asked for during an entry waits until that entry has completed, the children's cascade
// included, and only then starts the exit.
Routine UIAnimation::CoHide(Ref<UIAnimation> self, Callback onCompleted) {
    while (self && self->IsAnimation()) co_await NextFrame{};
    if (!self || self->status_ == UIAnimStatus::IsHide) co_return;
    self->SetStatus(UIAnimStatus::IsAnimationHide);
    self->Play(self->animationOut, false, nullptr, nullptr, std::move(onCompleted));
}

// ---- Playing one animation ----------------------------------------------------------------------

void UIAnimation::Completed(bool shown, Callback onShowCompleted, Callback onHide) {
    if (shown) {
        // The status settles before the callbacks run, so one that calls Hide finds the panel no
        // longer animating.
        SetStatus(UIAnimStatus::IsShow);
        Call(onShowCompleted);
        m_ShowCompletedEvent.Invoke();
        return;
    }
    SetStatus(UIAnimStatus::IsHide);
    Call(onHide);
    m_HideCompletedEvent.Invoke();
    if (onHideCompleted) {
        // Moved out and emptied before the call: the callback may call Show with a new onHide, and
        // clearing the member afterwards would erase it.
        Callback once = std::move(onHideCompleted);
        onHideCompleted = nullptr;
        once();
    }
    if (gameObject()) gameObject()->SetActive(!hideAtEnd);
}

// Called by the routines and directly by a parent's cascade. It does not check the current status
// and leaves the two animating states to the routines; Completed settles a normal end, and the
// catch below settles a failed one.
void UIAnimation::Play(Type type, bool isPlayBack, Callback onStart, Callback onShowCompleted, Callback onHide) {
    played_ = true;
    try {
        // Runs for exits as well as entries, so the hook can be given the same panel more than
        // once.
        if (navigation == NavigationType::Popup && AddNewPopup) AddNewPopup(this);
        if (navigation == NavigationType::Screen && AddNewScreen) AddNewScreen(this);
        // The hook may call back many frames later, so the lambdas hold a reference they can test
        // instead of a bare this.
        Ref<UIAnimation> self(this);
        const Vector2 rest = startAnchoredPosition2D;
        // Entry done: the children play in, then the panel counts as shown.
        auto entered = [self, onShowCompleted] {
            if (!self) return;
            // The panel's own motion is over, but its status stays as it was until the cascade
            // reports back, so a Hide asked for now still waits.
            self->ShowElements([self, onShowCompleted] {
                if (self) self->Completed(true, onShowCompleted, nullptr);
            });
        };
        // Only entries hand this to the hook; both exits pass null, so m_StartEvent does not fire
        // for them.
        auto started = [self, onStart] {
            Call(onStart);
            if (self) self->m_StartEvent.Invoke();
        };
        auto left = [self, onHide] {
            if (self) self->Completed(false, nullptr, onHide);
        };
        switch (type) {
            case Type::SlideIn: {
                // Checked before the rect or the object is touched, so a missing hook leaves
                // position and activity as they were.
                const auto& slide = Need(SlideAnim, "SlideAnim");
                RectTransform* rect = Rect();
                if (!rect) throw std::runtime_error("the panel has no rect transform");
                // Played back, the entry comes from where the exit would end: with startPos left
                // and endPos right, a normal entry starts at the left edge and a played-back one
                // at the right.
                const Vector2 from = GetPosition(isPlayBack ? endPos : startPos);
                // An earlier fade out may have left alpha at 0, which would make the slide
                // invisible. The cached member is tested instead of calling Group(), so sliding
                // adds no component.
                if (canvasGroup) canvasGroup->alpha = 1;
                gameObject()->SetActive(true);
                // Has to come before the start position is set, or an older tween on the same rect
                // could move it away again.
                World::Get().tweens().CompleteTarget(rect);
                rect->SetAnchoredPosition(from);
                slide(rect, rest, timeAnimationIn, timeDelayIn, started, entered, Ease::OutCubic);
                return;
            }
            case Type::SlideOut: {
                const auto& slide = Need(SlideAnim, "SlideAnim");
                RectTransform* rect = Rect();
                if (!rect) throw std::runtime_error("the panel has no rect transform");
                // The exit leaves from wherever the rect stands, so older tweens are stopped and
                // no start position is written.
                DOKill(rect);
                slide(rect, GetPosition(isPlayBack ? startPos : endPos), timeAnimationOut, timeDelayOut, nullptr, left,
                      Ease::InCubic);
                // The children leave alongside the parent. No callback is passed, so the parent's
                // own exit alone decides when it counts as hidden.
                HideElements(nullptr);
                return;
            }
            case Type::FadeIn: {
                const auto& fade = Need(FadeCanvasAnim, "FadeCanvasAnim");
                CanvasGroup* group = Group();
                // Made transparent before the object is activated, so the panel does not flash up
                // at its old alpha.
                group->alpha = 0;
                gameObject()->SetActive(true);
                DOKill(group);
                // A slide may have left the rect at a screen edge, while a fade has to appear at
                // the rest position.
                if (RectTransform* rect = Rect()) {
                    DOKill(rect);
                    rect->SetAnchoredPosition(rest);
                }
                fade(group, timeAnimationIn, timeDelayIn, 1.f, started, entered, Ease::OutCubic);
                return;
            }
            case Type::FadeOut: {
                const auto& fade = Need(FadeCanvasAnim, "FadeCanvasAnim");
                CanvasGroup* group = Group();
                DOKill(group);
                fade(group, timeAnimationOut, timeDelayOut, 0.f, nullptr, left, Ease::InCubic);
                HideElements(nullptr);
                return;
            }
            case Type::None:
                Debug::LogWarning(std::string("[UIAnimaion] ") + MoveName(startPos) + " not implemented!");
                return;
        }
    } catch (const std::exception& e) {
        // Left in an animating state, the panel would keep later requests waiting forever. The
        // catch covers what throws during this call, not callbacks that run in later frames.
        if (status_ != UIAnimStatus::IsHide) SetStatus(UIAnimStatus::IsHide);
        Debug::LogError(std::string("[UIAnimaion] SlideIn: ") + (gameObject() ? "False" : "True") + "  " + PanelName() +
                        " | " + e.what());
    }
}

// ---- Cascade ------------------------------------------------------------------------------------

void UIAnimation::PlayChildren(bool show, Callback onCompleted) {
    // Collected as references first, because playing a child runs hooks and callbacks that may
    // change the child list or destroy a later child. Only direct children are looked at; each one
    // played passes the cascade on to its own.
    std::vector<Ref<UIAnimation>> kids;
    if (GameObject* g = gameObject())
        for (const auto& child : g->children())
            if (auto* anim = child->GetComponent<UIAnimation>(); anim && !anim->dontPlayWithParent) kids.emplace_back(anim);
    // With no child to wait for, the callback has to run here, or the parent's entry would never
    // complete.
    if (kids.empty()) {
        Call(onCompleted);
        return;
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (!kids[i]) continue;
        // Only the last child in the list carries the callback: of three children, the one at
        // index 2. The others get null, so a longer animation on them does not hold the parent
        // back.
        Callback last = i + 1 == kids.size() ? onCompleted : nullptr;
        UIAnimation& kid = *kids[i];
        // Calling Play instead of Show skips the runner, the navigation checks and the wait. The
        // parent's play-back choice is not passed down.
        if (show) kid.Play(kid.animationIn, false, nullptr, std::move(last), nullptr);
        else kid.Play(kid.animationOut, false, nullptr, nullptr, std::move(last));
    }
}

void UIAnimation::ShowElements(Callback onCompleted) { PlayChildren(true, std::move(onCompleted)); }
void UIAnimation::HideElements(Callback onCompleted) { PlayChildren(false, std::move(onCompleted)); }

// ---- Positions ----------------------------------------------------------------------------------

Vector2 UIAnimation::GetPosition(MovePosition position) {
    const Vector2 rest = startAnchoredPosition2D;
    try {
        RectTransform* rect = Rect();
        RectTransform* reference = nullptr;
        if (GameObject* p = gameObject()->parent()) reference = p->GetComponent<RectTransform>();
        // The UI parent steps in only when the direct parent is missing or has no rect.
        if (!reference && GetUIParent) reference = GetUIParent();
        // The canvas: the panel's outermost canvas, or else the first one under its root.
        Vector2 canvasSize{0, 0};
        const GameObject* canvasObject = nullptr;
        // There is no break on a match: a canvas higher up replaces the one found before it, which
        // leaves the outermost.
        for (const GameObject* g = gameObject(); g; g = g->parent())
            if (g->GetComponent<Canvas>()) canvasObject = g;
        if (!canvasObject)
            if (Canvas* c = gameObject()->root()->GetComponentInChildren<Canvas>(true)) canvasObject = c->gameObject();
        // The screen size is used only when no canvas was found; a canvas without a rect leaves
        // the size at zero.
        if (canvasObject) {
            if (auto* r = canvasObject->GetComponent<RectTransform>()) canvasSize = r->size();
        } else if (World* w = World::TryGet()) {
            canvasSize = {w->screenWidth, w->screenHeight};
        }
        const Vector2 size = rect ? rect->size() : Vector2{0, 0};
        const Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
        // Distance from the canvas centre that puts a panel with a centred pivot just outside the
        // edge, taking it to be anchored at that centre. A canvas 1920 wide and a panel 400 wide
        // with pivot 0.5 give 960 + 200 = 1160, so the right edge yields 1160 and the left edge
        // -1160.
        const float x = canvasSize.x / 2 + size.x * pivot.x;
        const float y = canvasSize.y / 2 + size.y * pivot.y;
        switch (position) {
            case MovePosition::ParentPosition: return reference ? reference->anchoredPosition() : rest;
            case MovePosition::LocalPosition: return reference ? Vector2{0, 0} : rest;
            // Each edge keeps the other coordinate of the rest position, so the slide runs along
            // one axis.
            case MovePosition::TopScreenEdge: return {rest.x, y};
            case MovePosition::RightScreenEdge: return {x, rest.y};
            case MovePosition::BottomScreenEdge: return {rest.x, -y};
            case MovePosition::LeftScreenEdge: return {-x, rest.y};
        }
        Debug::LogWarning("[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the default setting!");
        return rest;
    } catch (const std::exception& e) {
        Debug::LogError("[UIAnimaion] GetPosition: " + PanelName() + " " + e.what());
        // The error is not passed on, so Play continues with the origin as its position.
        return {0, 0};
    }
}

// ---- One-shot tweens ----------------------------------------------------------------------------

void UIAnimation::DoShakeScreen(Transform* target, float duration, float strength, float delay, Callback onDone) {
    if (!target) return;
    DOKill(target);
    DOShakePosition(target, duration, strength, 10, 90.f, true).SetDelay(delay).OnComplete([onDone] { Call(onDone); });
}

void UIAnimation::DoScale(Transform* target, float scale, float duration, float delay, bool autoReverse) {
    if (!target) return;
    DOKill(target);
    // A duration of 1 gives 0.35 for this leg and 0.65 for the return, which ends at scale 1
    // whatever the scale was before.
    Tween up = eng::DOScale(target, scale, 0.35f * duration).SetEase(Ease::InCubic);
    if (!autoReverse) return;
    up.SetDelay(delay);
    // The return leg is created only when the first one ends, and target is a bare pointer, so the
    // life token is tested before it is used. Without a game object the token is empty and there
    // is no return leg.
    const LifeToken life = target->gameObject() ? target->gameObject()->life() : LifeToken{};
    up.OnComplete([target, duration, life] {
        if (life && life->ptr) eng::DOScale(target, 1.f, 0.65f * duration).SetEase(Ease::OutCubic);
    });
}

void UIAnimation::DoMoveZ(Transform* target, float from, float to, float duration, float delay, bool autoReverse,
                          Callback onDone) {
    if (!target) return;
    DOKill(target);
    // Written after the kill, so an older tween cannot overwrite the start value.
    target->localPosition.z = from;
    TweenEngine& e = World::Get().tweens();
    const LifeToken life = target->gameObject() ? target->gameObject()->life() : LifeToken{};
    auto moveZ = [&e, target, life](float z, float seconds) {
        return e.To<float>([target] { return target->localPosition.z; },
                           [target](float v) { target->localPosition.z = v; }, z, seconds)
            .SetTarget(target)
            .SetLink(life);
    };
    if (!autoReverse) {
        moveZ(to, duration).SetEase(Ease::OutCubic).SetDelay(delay).OnComplete([onDone] { Call(onDone); });
        return;
    }
    Sequence s = e.CreateSequence();
    // A duration of 1 spends 0.7 on the way out and 0.3 on the way back. The delay is set on the
    // sequence, so it does not recur between the legs.
    s.Append(moveZ(to, 0.7f * duration).SetEase(Ease::InCubic))
        .Append(moveZ(from, 0.3f * duration).SetEase(Ease::OutCubic))
        .SetDelay(delay)
        .SetTarget(target)
        .SetLink(life)
        .OnComplete([onDone] { Call(onDone); });
}

void UIAnimation::DoRotateZ(Transform* target, float angle, float duration, float delay, Callback onDone) {
    if (!target) return;
    DOKill(target);
    // The turn takes 0.7 of the given duration, and there is no leg back.
    DOLocalRotate(target, {0, 0, angle}, 0.7f * duration)
        .SetEase(Ease::InOutCubic)
        .SetDelay(delay)
        .OnComplete([onDone] { Call(onDone); });
}

void UIAnimation::DoAlpha(Image* image, float from, float to, float duration, float delay, bool autoReverse,
                          Callback onDone) {
    if (!image) return;
    DOKill(image);
    image->color.a = from;
    if (!autoReverse) {
        eng::DOFade(image, to, duration).SetEase(Ease::OutCubic).OnComplete([onDone] { Call(onDone); });
        return;
    }
    Sequence s = World::Get().tweens().CreateSequence();
    // Split 0.7 to 0.3 as in DoMoveZ, ending at the alpha it began with.
    s.Append(eng::DOFade(image, to, 0.7f * duration).SetEase(Ease::Linear))
        .Append(eng::DOFade(image, from, 0.3f * duration).SetEase(Ease::OutCubic))
        .SetDelay(delay)
        .SetTarget(image)
        .SetLink(image->life())
        .OnComplete([onDone] { Call(onDone); });
}

float UIAnimation::NumberDuration(int end, float timeScale) {
    // Depends on the end value alone. At a timeScale of 0.01, counting to 100 takes 1, counting to
    // 10 is raised from 0.1 to 0.25, and counting to 500 is cut from 5 to 1.5.
    return std::clamp(static_cast<float>(end) * timeScale, 0.25f, 1.5f);
}

namespace {
std::string Filled(const std::string& format, int number) {
    std::string out = format;
    const std::string value = std::to_string(number);
    // Replaces each placeholder and resumes behind the inserted digits: "{0}/{0}" with 7 becomes
    // "7/{0}", then "7/7".
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}
}  // namespace

void UIAnimation::DoNumber(Text* text, int start, int end, const std::string& format, Callback onDone) {
    DoNumber(text, start, end, format, 0.01f, "sfx_score_loop", "sfx_score_stop", std::move(onDone));
}

void UIAnimation::DoNumber(Text* text, int start, int end, const std::string& format, float timeScale,
                           const std::string& soundLoop, const std::string& soundStop, Callback onDone) {
    if (!text) return;
    DOKill(text);
    text->text = Filled(format, start);
    // On the heap because the update lambda is stored in the tween and outlives this call; copies
    // of it share the one counter.
    auto shown = std::make_shared<int>(start);
    Ref<Text> label(text);
    World::Get()
        .tweens()
        .Float(static_cast<float>(start), static_cast<float>(end), NumberDuration(end, timeScale),
               [label, shown, format, soundLoop](float v) {
                   // The tween runs in floats, and the label and loop sound react only when the
                   // floored number changes. Counting up from 0, values of 1.2 and then 1.8 show 1
                   // once and play one sound.
                   const int n = static_cast<int>(std::floor(v));
                   if (!label || n == *shown) return;
                   *shown = n;
                   if (!soundLoop.empty() && SoundPlay) SoundPlay(soundLoop);
                   label->text = Filled(format, n);
               })
        .SetTarget(text)
        .SetLink(text->life())
        .OnComplete([label, end, format, soundStop, onDone] {
            if (!soundStop.empty() && SoundPlay) SoundPlay(soundStop);
            // Written from the integer, because a float holds every whole number exactly only up
            // to 16777216, so the last update may not match the end value.
            if (label) label->text = Filled(format, end);
            Call(onDone);
        });
}

}  // namespace ironpulse
