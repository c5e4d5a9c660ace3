#pragma once
// A vertical drag list: the children of `content` hang from its top edge one under the other
// (top-anchored rects), and a vertical drag that starts anywhere over the view moves them up
// and down, no further than the first row at the top and the last at the bottom. Past either
// end the rows follow the finger at a third and spring back on release.
//
// Like the paging view it watches the pointer itself, and once a press turns into a drag the
// rows stop taking the release, so a drag never presses the button it started on. It does not
// clip by itself: put a RectMask2D on the view. Each time the view is shown it starts at the top.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace eng {

class VerticalScrollList : public Behaviour<VerticalScrollList, Graphic> {
public:
    VerticalScrollList() {
        color = Color{0, 0, 0, 0};
        ticks_ = true;
    }  // invisible; catches presses between rows

    Ref<GameObject> content;   // rows are its children
    float dragThreshold = 24;  // pixels before a press becomes a drag
    float bottomPadding = 0;   // space kept below the last row
    float springDuration = 0.2f;

    // How far the rows reach below the content's top (the lowest active row's bottom edge).
    float ContentHeight() const;
    // How far the content can move up: nothing when every row fits the view.
    float MaxOffset() const;
    float Offset() const;  // 0 at the top
    void ScrollTo(float offset);  // clamped, at once
    bool isDragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    bool ReceivesPointer() const override { return true; }

private:
    void SetOffset(float y);
    void LayOutContent();
    float pressY_ = 0;
    float startOffset_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
};

}  // namespace eng
