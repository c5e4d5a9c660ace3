#pragma once
// Shows and hides a UI panel with an entry and an exit animation (a slide from or to a screen
// edge, or a fade), keeps a four-state status and passes the animation down to child panels
// that carry the component too. It moves nothing itself: the host installs the static hooks
// below (tweens, the routine runner, screen and popup stacks, the UI parent, sounds) once,
// for example with a UIAnimationHost on the scene's canvas.
//
//   panel->GetComponent<UIAnimation>()->Show();     // fades (or slides) in, then IsShow
//   panel->GetComponent<UIAnimation>()->Hide();     // out, then inactive (hideAtEnd)
//
// A request made while the panel animates waits frame by frame until that animation ends;
// showing a shown panel or hiding a hidden one does nothing.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "engine/tween/Ease.h"

namespace eng {
class Transform;
}

namespace ironpulse {

enum class UIAnimStatus { IsHide = 0, IsAnimationShow = 1, IsAnimationHide = 2, IsShow = 3 };

const char* ToString(UIAnimStatus status);

class UIAnimation : public eng::Behaviour<UIAnimation> {
public:
    enum class Type { None = 0, SlideIn = 1, SlideOut = 2, FadeIn = 3, FadeOut = 4 };
    enum class MovePosition {
        ParentPosition = 0,
        LocalPosition = 1,
        TopScreenEdge = 2,
        RightScreenEdge = 3,
        BottomScreenEdge = 4,
        LeftScreenEdge = 5,
    };
    enum class NavigationType { None = 0, Screen = 1, Menu = 2, Popup = 3, Toast = 4 };

    using Callback = std::function<void()>;

    // ---- Hooks the host installs (all empty until it does) -------------------------------------
    // rectangle, target anchored position, duration, delay, on-start, on-complete, easing
    using SlideHook = std::function<void(eng::RectTransform*, eng::Vector2, float, float, Callback, Callback, eng::Ease)>;
    // alpha group, duration, delay, target alpha, on-start, on-complete, easing
    using FadeCanvasHook = std::function<void(eng::CanvasGroup*, float, float, float, Callback, Callback, eng::Ease)>;
    using FadeImageHook = std::function<void(eng::Image*, float, float, float, Callback, Callback, eng::Ease)>;

    static inline SlideHook SlideAnim;
    static inline FadeCanvasHook FadeCanvasAnim;
    static inline FadeImageHook FadeImageAnim;
    static inline std::function<void(eng::Routine)> DoStartCoroutine;
    static inline std::function<bool(NavigationType)> CheckScreenExist;
    static inline std::function<bool(NavigationType)> CheckPopupExist;
    static inline std::function<void(UIAnimation*)> AddNewScreen;
    static inline std::function<void(UIAnimation*)> AddNewPopup;
    static inline std::function<eng::RectTransform*()> GetUIParent;
    static inline std::function<void(const std::string&)> SoundPlay;
    static inline eng::Vector2 startAnchoredPosition2D{0, 0};  // where every panel rests
    // Empties every hook (a host going away, tests).
    static void ClearHooks();

    // ---- Per panel ----------------------------------------------------------------------------------
    NavigationType navigation = NavigationType::None;
    bool dontPlayWithParent = false;  // a parent's cascade leaves this panel alone
    bool hideAtStart = true;          // inactive once the scene starts
    bool hideAtEnd = true;            // inactive once its exit ends
    bool animationAtStart = false;    // plays its entry when the scene starts
    std::function<void(UIAnimStatus)> OnStatusChanged;

    Type animationIn = Type::FadeIn;
    MovePosition startPos = MovePosition::BottomScreenEdge;
    float timeAnimationIn = 0.25f;
    float timeDelayIn = 0;
    Type animationOut = Type::FadeOut;
    MovePosition endPos = MovePosition::BottomScreenEdge;
    float timeAnimationOut = 0.175f;
    float timeDelayOut = 0;

    eng::UIEvent<> m_StartEvent, m_ShowCompletedEvent, m_HideCompletedEvent;
    eng::UIEvent<>& OnStart() { return m_StartEvent; }
    eng::UIEvent<>& OnShowCompleted() { return m_ShowCompletedEvent; }
    eng::UIEvent<>& OnHideCompleted() { return m_HideCompletedEvent; }
    Callback onHideCompleted;  // runs once, at the end of the next exit

    eng::Ref<eng::RectTransform> rectTransform;
    eng::Ref<eng::CanvasGroup> canvasGroup;

    void Awake() override;
    void Start() override;

    virtual void Show(Callback onStart, Callback onCompleted, bool isPlayBack);
    virtual void Show(Callback onStart, Callback onCompleted, Callback onHide, bool isPlayBack);
    virtual void Hide(Callback onCompleted);
    void Show() { Show(nullptr, nullptr, false); }
    void Show(bool isPlayBack) { Show(nullptr, nullptr, isPlayBack); }
    void Hide() { Hide(nullptr); }

    UIAnimStatus Status() const { return status_; }
    void SetStatus(UIAnimStatus status);  // notifies on a change only
    NavigationType Navigation() const { return navigation; }
    bool IsAnimation() const {
        return status_ == UIAnimStatus::IsAnimationShow || status_ == UIAnimStatus::IsAnimationHide;
    }

    void Play(Type type, bool isPlayBack, Callback onStart, Callback onShowCompleted, Callback onHideCompleted);
    void ShowElements(Callback onCompleted);
    void HideElements(Callback onCompleted);
    eng::Vector2 GetPosition(MovePosition position);

    // ---- One-shot tweens (each first stops its target's running tweens; no target: nothing) ----
    static void DoShakeScreen(eng::Transform* target, float duration, float strength, float delay, Callback onDone);
    static void DoScale(eng::Transform* target, float scale, float duration, float delay, bool autoReverse);
    static void DoMoveZ(eng::Transform* target, float from, float to, float duration, float delay, bool autoReverse,
                        Callback onDone);
    static void DoRotateZ(eng::Transform* target, float angle, float duration, float delay, Callback onDone);
    static void DoAlpha(eng::Image* image, float from, float to, float duration, float delay, bool autoReverse,
                        Callback onDone);
    // Counts a label from start to end; `format` holds "{0}" where the number goes.
    static void DoNumber(eng::Text* text, int start, int end, const std::string& format, Callback onDone);
    static void DoNumber(eng::Text* text, int start, int end, const std::string& format, float timeScale,
                         const std::string& soundLoop, const std::string& soundStop, Callback onDone);
    // How long a count from start to end runs.
    static float NumberDuration(int end, float timeScale);

private:
    static eng::Routine CoShow(eng::Ref<UIAnimation> self, Callback onStart, Callback onCompleted, bool isPlayBack);
    static eng::Routine CoHide(eng::Ref<UIAnimation> self, Callback onCompleted);
    void PlayChildren(bool show, Callback onCompleted);
    void Completed(bool shown, Callback onShowCompleted, Callback onHideCompleted);
    eng::RectTransform* Rect();
    eng::CanvasGroup* Group();
    std::string PanelName() const;

    UIAnimStatus status_ = UIAnimStatus::IsHide;
    bool played_ = false;  // played before its own Start ran: Start leaves it as it is
};

}  // namespace ironpulse
