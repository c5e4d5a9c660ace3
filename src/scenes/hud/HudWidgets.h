#pragma once
// Small behaviours of the gym HUD's scene content: the slide of the whole HUD that the
// controller's "show" flag drives, the pop of a dialog and its "close", and the page
// header of the exercise list.
#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace eng {
class HorizontalScrollSnap;
}

namespace ironpulse::hud {

// Slides the HUD's top and bottom parts in or out whenever the animator's bool "show"
// changes, and tells the HUD controller when it is fully shown or hidden.
class MainUiSlide : public eng::Behaviour<MainUiSlide> {
public:
    eng::Ref<eng::Animator> animator;
    std::vector<eng::Ref<eng::GameObject>> fromTop, fromBottom, fromLeft, fromRight;
    float duration = 0.35f;
    float distance = 700;

    void Start() override;
    void Update() override;

private:
    void Slide(bool show);
    struct Home {
        eng::Ref<eng::GameObject> g;
        eng::Vector3 at;
        eng::Vector3 away;
    };
    std::vector<Home> homes_;
    bool shown_ = false;
    bool started_ = false;
};

// A dialog that pops in whenever it is shown and shrinks away when its animator enters
// the state "close" or its "show" is cleared (a tap on the backdrop); whoever closes it
// deactivates it 0.3 s later.
class PopupPanel : public eng::Behaviour<PopupPanel> {
public:
    eng::Ref<eng::GameObject> window;  // the part that pops; default this object
    eng::Ref<eng::CanvasGroup> dim;    // the backdrop that fades in
    void OnEnable() override;
    void Update() override;

private:
    bool closing_ = false;
};

// The arrows either side of a pager: each turns a page, and shows only where there is one to
// turn to (none back on the first page, none on past the last).
class PageArrows : public eng::Behaviour<PageArrows> {
public:
    eng::Ref<eng::HorizontalScrollSnap> scroll;
    eng::Ref<eng::GameObject> previous, next;

    // What the arrows do: a page back (side < 0) or on.
    void Turn(int side);
    void LateUpdate() override;
};
// The two arrows of `arrows`, made by `make` (side -1 the previous one, 1 the next one), each
// pressed to turn a page.
void MakePageArrows(PageArrows& arrows, const std::function<eng::GameObject*(int side)>& make);

// Title and dots over the paging exercise list: "GROUP n", a lock while the group is closed.
class GroupPager : public eng::Behaviour<GroupPager> {
public:
    eng::Ref<eng::HorizontalScrollSnap> scroll;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::GameObject> lockIcon;
    std::vector<eng::Ref<eng::Image>> dots;
    eng::Color dotOn = eng::Color::Hex(0xFF9A1F), dotOff = eng::Color::Hex(0xFFFFFF, 0.45f);

    void Update() override;

private:
    int shownPage_ = -1;
    int shownPages_ = -1;
    bool shownLock_ = false;
};

// Wobbles its object while the animator next to it is enabled: the "new" call of a button.
class AnimatorWobble : public eng::Behaviour<AnimatorWobble> {
public:
    float angle = 9;   // degrees each way
    float speed = 7;   // radians per second
    std::string whileBool;  // set: wobbles only while the animator's bool of that name is true
    void Update() override;

private:
    bool wobbling_ = false;
    eng::Ref<eng::Animator> anim_;  // its own animator, looked up once
};

// Lays its active children out side by side, centred, `spacing` apart (the items of a group row).
class RowLayout : public eng::Behaviour<RowLayout> {
public:
    float spacing = 16;
    void LateUpdate() override;

private:
    int laidOut_ = -1;
};

// Keeps a copy of a control looking like the control: texts, sprites and which parts show.
// The copy must have the same tree below it as `source`, which lies outside the copy, so
// a copy of the copy (the tutorial's) mirrors the real control too.
class MirrorOf : public eng::Behaviour<MirrorOf> {
public:
    eng::Ref<eng::GameObject> source;
    void LateUpdate() override;
};

// Keeps a floating message readable: its plate (the image on this object) fits the
// text and fades with it, and a message raised near an edge slides in just enough that
// all of it stays inside the screen.
class KeepOnScreen : public eng::Behaviour<KeepOnScreen> {
public:
    float margin = 16;
    float padding = 30;     // plate beyond the text on each side
    float plateAlpha = 0.85f;
    void LateUpdate() override;
};

// The picture of the tutorial's hand: when shown, it moves so that the fingertip rests
// just below the control the hand points at (the sibling made right before the hand),
// never over it. Added before the picture's bob, so the bob starts from there.
class PointBelow : public eng::Behaviour<PointBelow> {
public:
    float gap = 28;  // room for the bob
    void OnEnable() override;
};

// Keeps a label's text inside its rect: the font shrinks (never below `minFont`) when the
// text grows too long for the width, and returns to `maxFont` when it is short again.
class FitWidth : public eng::Behaviour<FitWidth> {
public:
    int maxFont = 40;
    int minFont = 20;
    void LateUpdate() override;

private:
    std::string fitted_;
};

// A speech bubble that comes up wholly on screen: when shown it moves sideways just
// enough that its frame and the portrait sticking out of it stay inside the screen.
class StayOnScreen : public eng::Behaviour<StayOnScreen> {
public:
    float margin = 24;
    float overhang = 24;  // how far the portrait reaches past the frame's edge
    void OnEnable() override;
};

}  // namespace ironpulse::hud
