#pragma once
// A paging horizontal scroll view: every child of `content` is one page, laid side by
// side one view width apart. A horizontal drag that starts anywhere over the view (its
// pages included) moves the content with the pointer; on release it snaps to the nearest
// page, or to the next one after a short flick, with a tween.
//
// The event system hands drags only to the object that was pressed, so the view watches
// the pointer itself; once a press turns into a drag it stops the content from taking
// the release, so a drag never clicks the page item it started on. The view does not clip
// its pages by itself: put a RectMask2D on it (or on a frame around it) so that the pages
// beside the current one neither show nor take presses outside it. Pages also fade with
// their distance from the view as they slide away, which is only their look.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace eng {

// Whether a press at p would reach `view` (itself or something below it): a popup over the
// view keeps its own presses.
bool PressHitsView(const Component& view, Vector2 p);
// Lets presses reach `content` and everything below it, or lets them through to what lies behind.
void SetPointerThrough(GameObject* content, bool takes);

class HorizontalScrollSnap : public Behaviour<HorizontalScrollSnap, Graphic> {
public:
    HorizontalScrollSnap() {
        color = Color{0, 0, 0, 0};
        ticks_ = true;  // a graphic that also follows the pointer every frame
    }  // invisible; catches presses between pages

    Ref<GameObject> content;     // pages are its children
    float pageWidth = 0;         // 0: the view's own width
    float snapDuration = 0.25f;  // seconds of the snap tween
    float dragThreshold = 24;    // pixels before a press becomes a drag
    float flickDistance = 90;    // a drag this long turns the page even short of half a page
    int startingScreen = 0;

    // Re-lays the pages out (after children were added or removed) and keeps the current page.
    void UpdateLayout();
    // Pages to screen i (clamped to the pages there are), with the snap tween.
    void GoToScreen(int i);
    void NextScreen() { GoToScreen(currentPage_ + 1); }
    void PreviousScreen() { GoToScreen(currentPage_ - 1); }
    int CurrentPage() const { return currentPage_; }
    int PageCount() const;
    bool isDragging() const { return dragging_; }
    // Content x (anchored) at which page i is shown.
    float PagePosition(int i) const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    bool ReceivesPointer() const override { return true; }

private:
    float Width() const;
    void SetContentX(float x);
    float ContentX() const;
    void SnapTo(int page, bool animate);
    void ShowPagesInView();
    float pressX_ = 0;
    float contentStartX_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
    int currentPage_ = 0;
    int laidOutCount_ = -1;
    float laidOutWidth_ = -1;
    // Where the pages were last faded for: nothing to do while the content stays put.
    uint64_t fadedVersion_ = 0;  // the world's hierarchy version then (pages may have been replaced)
    float fadedX_ = 0, fadedWidth_ = -1;
};

}  // namespace eng
