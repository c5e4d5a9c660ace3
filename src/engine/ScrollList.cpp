/*
 * Turns pointer movement into the vertical position of a content rect and keeps it at rest between
 * 0 and the height by which the rows overflow the view. The offset is stored nowhere else: it is
 * the content's anchored y, so drags, springs and ScrollTo all act on one value. Update carries a
 * press through drag to release, and LateUpdate refits the content when its rows have changed.
 */
#include "engine/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/ScrollSnap.h"
#include "engine/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"

namespace eng {

float VerticalScrollList::ContentHeight() const {
    if (!content) return 0;
    float reach = 0;
    for (int i = 0; i < content->childCount(); ++i) {
        GameObject* row = content->GetChild(i);
        const auto* rt = row->activeSelf() ? row->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // Anchored y grows upwards, so a row below the top edge has a negative bottom: y -100,
        // pivot 0.5 and height 80 give -140, a reach of 140. With no active row only bottomPadding
        // is left.
        const float bottom = rt->anchoredPosition().y - rt->pivot.y * rt->size().y;
        reach = std::max(reach, -bottom);
    }
    return reach + bottomPadding;
}

float VerticalScrollList::MaxOffset() const {
    const RectTransform* view = rectTransform();
    const float height = view ? view->size().y : 0;
    return std::max(0.f, ContentHeight() - height);
}

float VerticalScrollList::Offset() const {
    const auto* rt = content ? content->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition().y : 0.f;
}

void VerticalScrollList::SetOffset(float y) {
    if (auto* rt = content ? content->GetComponent<RectTransform>() : nullptr) rt->SetAnchoredPosition({0, y});
}

void VerticalScrollList::ScrollTo(float offset) {
    // A spring still running would go on writing the position and undo this jump.
    if (auto* rt = content ? content->GetComponent<RectTransform>() : nullptr) DOKill(rt);
    SetOffset(std::clamp(offset, 0.f, MaxOffset()));
}

void VerticalScrollList::LayOutContent() {
    if (!content) return;
    auto* rt = content->GetComponent<RectTransform>();
    if (!rt) rt = content->AddComponent<RectTransform>();
    // The content spans the view's width from its top edge, as tall as its rows.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, ContentHeight()};
}

void VerticalScrollList::OnEnable() {
    tracking_ = dragging_ = false;
    LayOutContent();
    ScrollTo(0);
}

void VerticalScrollList::OnDisable() {
    tracking_ = dragging_ = false;
    // A view hidden in the middle of a drag does not reach the release in Update, so the rows get
    // their presses back here.
    SetPointerThrough(content.get(), true);
}

void VerticalScrollList::Update() {
    const InputState& in = World::Get().input;
    if (in.pointerDown && PressHitsView(*this, in.pointerPosition)) {
        tracking_ = true;
        dragging_ = false;
        pressY_ = in.pointerPosition.y;
        startOffset_ = Offset();
    }
    if (tracking_ && (in.pointerHeld || in.pointerUp)) {
        const float dy = in.pointerPosition.y - pressY_;
        if (!dragging_ && std::fabs(dy) > dragThreshold) {
            dragging_ = true;
            if (auto* rt = content ? content->GetComponent<RectTransform>() : nullptr) DOKill(rt);
            SetPointerThrough(content.get(), false);  // the release must not press the row under the finger
        }
        if (dragging_) {
            float y = startOffset_ + dy;  // the finger up shows the rows further down
            const float maxY = MaxOffset();
            // Past an end only a third of the extra counts: -30 becomes -10, and with maxY 300 a y
            // of 360 becomes 320.
            if (y < 0) y /= 3;
            if (y > maxY) y = maxY + (y - maxY) / 3;
            SetOffset(y);
        }
    }
    if (tracking_ && (in.pointerUp || !in.pointerHeld)) {
        tracking_ = false;
        if (dragging_) {
            dragging_ = false;
            SetPointerThrough(content.get(), true);
            const float target = std::clamp(Offset(), 0.f, MaxOffset());
            auto* rt = content ? content->GetComponent<RectTransform>() : nullptr;
            if (rt && target != Offset()) DOAnchorPos(rt, {0, target}, springDuration).SetEase(Ease::OutCubic);
        }
    }
}

void VerticalScrollList::LateUpdate() {
    // Rows added, removed or resized: the content follows, and stays inside its range.
    if (!content) return;
    const float height = ContentHeight();
    auto* rt = content->GetComponent<RectTransform>();
    if (!rt || rt->sizeDelta.y != height) LayOutContent();
    // A drag or a spring may be past the end on purpose, so only a resting list is pulled back, as
    // when removed rows cut the maximum from 300 to 200.
    if (!dragging_ && Offset() > MaxOffset() && !World::Get().tweens().IsTweening(rt)) SetOffset(MaxOffset());
}

}  // namespace eng
