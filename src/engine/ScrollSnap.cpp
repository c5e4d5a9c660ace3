/*
 * Moves a row of equally wide pages sideways with the pointer and settles on one page after a
 * drag. The content's x is the shared state: page i is in view at -i times Width(), and drags,
 * tweens and the fade all work on that value. UpdateLayout places the pages and records the count
 * and width it used; GoToScreen and LateUpdate compare against these to notice a stale layout. The
 * two free functions at the top also serve VerticalScrollList.
 */
#include "engine/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"

namespace eng {

// Being inside the rect is not enough: the graphic the raycast returns must be the view or lie
// under it in the hierarchy, so a press that lands on something covering the view starts no drag.
// When the raycast hits nothing the answer is false.
bool PressHitsView(const Component& view, Vector2 p) {
    const RectTransform* rt = view.gameObject()->GetComponent<RectTransform>();
    if (!rt || !rt->WorldRect().Contains(p)) return false;
    World& w = World::Get();
    Graphic* hit = w.events().Raycast(w, p);
    for (GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->parent())
        if (g == view.gameObject()) return true;
    return false;
}

void SetPointerThrough(GameObject* content, bool takes) {
    if (!content) return;
    auto* group = content->GetComponent<CanvasGroup>();
    if (!group) {
        // A group is added only when presses must first be switched off; without one there is
        // nothing to switch back on.
        if (takes) return;
        group = content->AddComponent<CanvasGroup>();
    }
    group->blocksRaycasts = takes;
}

float HorizontalScrollSnap::Width() const {
    if (pageWidth > 0) return pageWidth;
    const RectTransform* rt = rectTransform();
    // The floor of 1 keeps Update and ShowPagesInView from dividing by a zero width.
    return rt ? std::max(1.f, rt->size().x) : 1.f;
}

int HorizontalScrollSnap::PageCount() const { return content ? content->childCount() : 0; }

float HorizontalScrollSnap::PagePosition(int i) const { return -static_cast<float>(i) * Width(); }

float HorizontalScrollSnap::ContentX() const {
    auto* rt = content ? content->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition().x : 0.f;
}

void HorizontalScrollSnap::SetContentX(float x) {
    if (auto* rt = content ? content->GetComponent<RectTransform>() : nullptr) rt->SetAnchoredPosition({x, 0});
}

void HorizontalScrollSnap::UpdateLayout() {
    if (!content) return;
    auto* crt = content->GetComponent<RectTransform>();
    if (!crt) crt = content->AddComponent<RectTransform>();
    const float w = Width();
    const int n = PageCount();
    // The content runs from the view's left edge, as tall as the view, one page wide per child.
    crt->anchorMin = {0, 0};
    crt->anchorMax = {0, 1};
    crt->pivot = {0, 0.5f};
    crt->sizeDelta = {w * static_cast<float>(std::max(n, 1)), 0};
    for (int i = 0; i < n; ++i) {
        GameObject* page = content->GetChild(i);
        auto* prt = page->GetComponent<RectTransform>();
        if (!prt) prt = page->AddComponent<RectTransform>();
        prt->anchorMin = {0, 0};
        prt->anchorMax = {0, 1};
        prt->pivot = {0.5f, 0.5f};
        prt->sizeDelta = {w, 0};
        // The pivot is the page's centre: at width 400 page 1 sits at 600 and covers 400 to 800,
        // so a content x of -400 brings it to the view's left edge.
        prt->SetAnchoredPosition({w * (static_cast<float>(i) + 0.5f), 0});
    }
    laidOutCount_ = n;
    laidOutWidth_ = w;
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, n - 1));
    SnapTo(currentPage_, false);
}

void HorizontalScrollSnap::Start() {
    // startingScreen may be out of range, since UpdateLayout clamps the current page before
    // snapping to it.
    currentPage_ = startingScreen;
    UpdateLayout();
}

void HorizontalScrollSnap::GoToScreen(int i) {
    // Pages added since the last layout have no place yet, so they get one before the move starts.
    if (laidOutCount_ != PageCount() || laidOutWidth_ != Width()) UpdateLayout();
    SnapTo(std::clamp(i, 0, std::max(0, PageCount() - 1)), true);
}

void HorizontalScrollSnap::SnapTo(int page, bool animate) {
    currentPage_ = page;
    auto* rt = content ? content->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    DOKill(rt);
    const float target = PagePosition(page);
    if (!animate || snapDuration <= 0) {
        SetContentX(target);
        return;
    }
    DOAnchorPos(rt, {target, rt->anchoredPosition().y}, snapDuration).SetEase(Ease::OutCubic);
}

void HorizontalScrollSnap::Update() {
    const InputState& in = World::Get().input;
    if (in.pointerDown && PressHitsView(*this, in.pointerPosition)) {
        tracking_ = true;
        dragging_ = false;
        pressX_ = in.pointerPosition.x;
        contentStartX_ = ContentX();
    }
    if (tracking_ && (in.pointerHeld || in.pointerUp)) {
        const float dx = in.pointerPosition.x - pressX_;
        if (!dragging_ && std::fabs(dx) > dragThreshold) {
            dragging_ = true;
            if (auto* rt = content ? content->GetComponent<RectTransform>() : nullptr) DOKill(rt);
            // From here the release must not click the item under the finger.
            SetPointerThrough(content.get(), false);
        }
        if (dragging_) {
            // Past the first and last page the content follows at a third of the finger: a soft edge.
            float x = contentStartX_ + dx;
            const float minX = PagePosition(std::max(0, PageCount() - 1)), maxX = 0;
            // With three pages of 400 the range is -800 to 0: an x of 60 becomes 20, and -890
            // becomes -830.
            if (x > maxX) x = maxX + (x - maxX) / 3;
            if (x < minX) x = minX + (x - minX) / 3;
            SetContentX(x);
        }
    }
    if (tracking_ && (in.pointerUp || !in.pointerHeld)) {
        tracking_ = false;
        if (dragging_) {
            dragging_ = false;
            const float dx = in.pointerPosition.x - pressX_;
            // Rounding picks the nearest page: at width 400 an x of -250 gives page 1. A drag that
            // rounds back to the current page still turns one page if it is at least flickDistance
            // long, leftwards to the next; the clamp holds it at the ends.
            int page = static_cast<int>(std::lround(-ContentX() / Width()));
            if (page == currentPage_ && std::fabs(dx) >= flickDistance) page += dx < 0 ? 1 : -1;
            SnapTo(std::clamp(page, 0, std::max(0, PageCount() - 1)), true);
            SetPointerThrough(content.get(), true);
        }
    }
}

void HorizontalScrollSnap::LateUpdate() {
    // Pages added or removed, or the view resized: lay out again.
    if (!dragging_ && (laidOutCount_ != PageCount() || laidOutWidth_ != Width())) UpdateLayout();
    ShowPagesInView();
}

void HorizontalScrollSnap::ShowPagesInView() {
    if (!content) return;
    // Each page fades with the share of a page it lies away from the view: only the look.
    // Keeping the pages beside the view from showing or taking presses there is a mask's work.
    const float x = ContentX(), w = Width();
    const int n = PageCount();
    const uint64_t version = World::Get().hierarchyVersion();
    if (version == fadedVersion_ && x == fadedX_ && w == fadedWidth_) return;
    fadedVersion_ = version;
    fadedX_ = x;
    fadedWidth_ = w;
    for (int i = 0; i < n; ++i) {
        GameObject* page = content->GetChild(i);
        auto* group = page->GetComponent<CanvasGroup>();
        if (!group) group = page->AddComponent<CanvasGroup>();
        // At width 400 and x -300, page 0 gets 0.25, page 1 gets 0.75, and page 2, more than a
        // page away, is clamped to 0.
        group->alpha = std::clamp(1.f - std::fabs(x + static_cast<float>(i) * w) / w, 0.f, 1.f);
    }
}

void HorizontalScrollSnap::OnDisable() {
    tracking_ = dragging_ = false;
    SetPointerThrough(content.get(), true);
}

}  // namespace eng
