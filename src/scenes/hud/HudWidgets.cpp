/*
 * Small components that place, move and update the HUD's parts. Many of them poll: they read an
 * animator flag, a page number or a text each frame, compare it with what they applied last and
 * act on a difference, so the code that changes the state need not call them. Slides and popups
 * take their cue from the animator's "show" flag and move by tweens, while the layout helpers
 * write positions and sizes directly. MirrorOf keeps a copied control looking like its source by
 * walking both trees together.
 */
#include "scenes/hud/HudWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudKit.h"
#include "engine/ScrollSnap.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/UIController.h"
#include "widgets/UIMainAnimController.h"

namespace ironpulse::hud {

namespace {
// Width of a bold label in this font: a little under three quarters of its size per character.
float TextWidth(const std::string& text, float fontSize) {
    // Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are
    // skipped, so a two-byte accented letter counts once. Five characters at size 40 give 5 * 40 *
    // 0.72 = 144.
    std::size_t chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    return static_cast<float>(chars) * fontSize * 0.72f;
}
}  // namespace

// ---- MainUiSlide ----------------------------------------------------------------------------

void MainUiSlide::Start() {
    homes_.clear();  // a copy of a started slide finds its own homes
    if (!animator) animator = GetComponent<eng::Animator>();
    // Takes each panel's present position as its home, so the panels must be at their laid-out
    // places when Start runs. The away position lies `distance` from home along dir.
    auto add = [&](std::vector<eng::Ref<eng::GameObject>>& list, eng::Vector3 dir) {
        for (auto& g : list)
            if (g) homes_.push_back({g, g->transform.localPosition, g->transform.localPosition + dir * distance});
    };
    add(fromTop, {0, 1, 0});
    add(fromBottom, {0, -1, 0});
    add(fromLeft, {-1, 0, 0});
    add(fromRight, {1, 0, 0});
    // Everything starts off screen and comes in with the first "show".
    for (auto& h : homes_) h.g->transform.localPosition = h.away;
    started_ = true;
}

// Compares the flag with the last direction taken, so one change of "show" starts one slide.
void MainUiSlide::Update() {
    if (!started_ || !animator) return;
    const bool want = animator->GetBool("show");
    if (want != shown_) Slide(want);
}

void MainUiSlide::Slide(bool show) {
    shown_ = show;
    bool first = true;
    for (auto& h : homes_) {
        if (!h.g) continue;
        eng::Transform* t = &h.g->transform;
        // Stops a slide still running, so that two tweens do not pull the same panel when the flag
        // flips midway.
        eng::DOKill(t);
        eng::Tween tw = eng::DOLocalMove(t, show ? h.at : h.away, duration)
                            .SetEase(show ? eng::Ease::OutBack : eng::Ease::InCubic);
        // Only the first live panel's tween carries the hook, so it is set once per slide; all the
        // tweens share one duration. The controller is held by Ref and checked when the tween
        // ends.
        if (first) {
            first = false;
            tw.OnComplete([hooks = eng::Ref<UIMainAnimController>(GetComponent<UIMainAnimController>()), show] {
                if (hooks) show ? hooks->Show() : hooks->Hide();
            });
        }
    }
    if (first)  // nothing to move: shown or hidden at once
        if (auto* hooks = GetComponent<UIMainAnimController>()) show ? hooks->Show() : hooks->Hide();
}

// ---- PopupPanel -----------------------------------------------------------------------------

void PopupPanel::OnEnable() {
    // A panel can be shown many times, so the closing state of the last time is cleared, and a
    // scale tween left from it is stopped before the pop-in starts at 0.6.
    closing_ = false;
    eng::GameObject* w = window ? window.get() : gameObject();
    eng::DOKill(&w->transform);
    w->transform.localScale = {0.6f, 0.6f, 1};
    eng::DOScale(&w->transform, 1.f, 0.3f).SetEase(eng::Ease::OutBack);
    if (dim) {
        dim->alpha = 0;
        eng::DOFade(dim.get(), 1.f, 0.2f);
    }
    if (auto* anim = GetComponent<eng::Animator>()) {
        // Both calls matter to Update: a leftover "close" or "hide" state, or "show" still false,
        // would start the shrinking at once.
        anim->Play("open");
        anim->SetBool("show", true);
    }
}

// Closing starts when the animator is in "close" or "hide" or "show" turns false. closing_ lets
// the shrink start once per opening. The object is not deactivated here, and without an animator
// this does nothing.
void PopupPanel::Update() {
    auto* anim = GetComponent<eng::Animator>();
    if (!anim || closing_) return;
    if (anim->currentState() != "close" && anim->currentState() != "hide" && anim->GetBool("show")) return;
    closing_ = true;
    eng::GameObject* w = window ? window.get() : gameObject();
    eng::DOScale(&w->transform, 0.7f, 0.25f).SetEase(eng::Ease::InBack);
    if (dim) eng::DOFade(dim.get(), 0.f, 0.25f);
}

// ---- GroupPager -----------------------------------------------------------------------------

void PageArrows::Turn(int side) {
    if (!scroll) return;
    if (side < 0) scroll->PreviousScreen();
    else scroll->NextScreen();
}

// Hides the arrow that leads nowhere: of three pages, page 0 shows only next and page 2 only
// previous. SetActive is called just when the state differs.
void PageArrows::LateUpdate() {
    if (!scroll) return;
    const int page = scroll->CurrentPage();
    const int pages = scroll->PageCount();
    for (auto [arrow, shown] : {std::pair{previous.get(), page > 0}, std::pair{next.get(), page < pages - 1}})
        if (arrow && arrow->activeSelf() != shown) arrow->SetActive(shown);
}

// `make` is called with -1 for previous, then 1 for next. The handlers keep a Ref to the arrows
// and check it at each press.
void MakePageArrows(PageArrows& arrows, const std::function<eng::GameObject*(int side)>& make) {
    eng::Ref<PageArrows> self(&arrows);
    for (int side : {-1, 1}) {
        eng::GameObject* g = make(side);
        Press(g, [self, side] { if (self) self->Turn(side); });
        (side < 0 ? arrows.previous : arrows.next) = g;
    }
}

void GroupPager::Update() {
    if (!scroll) return;
    const int page = scroll->CurrentPage();
    const int pages = scroll->PageCount();
    const auto gender = PlayerPrefsSave::CharCurent() == 1 ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny;
    // With no pages yet there is no group to ask about, so the lock stays off. The gender is read
    // again each frame, so a change of client updates the lock too.
    const bool locked = pages > 0 && !PlayerPrefsSave::CheckUnlockGroup(gender, page);
    if (page == shownPage_ && locked == shownLock_ && pages == shownPages_) return;
    shownPage_ = page;
    shownPages_ = pages;
    shownLock_ = locked;
    // Pages count from 0 and titles from 1: page 0 reads "GROUP 1".
    if (title) title->text = "GROUP " + std::to_string(page + 1);
    if (lockIcon) lockIcon->SetActive(locked);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        const bool on = static_cast<int>(i) == page;
        dots[i]->color = on ? dotOn : dotOff;
        dots[i]->transform().localScale = on ? eng::Vector3{1.3f, 1.3f, 1} : eng::Vector3{1, 1, 1};
    }
}

// ---- AnimatorWobble ---------------------------------------------------------------------------

void AnimatorWobble::Update() {
    if (!anim_) anim_ = GetComponent<eng::Animator>();
    eng::Animator* anim = anim_.get();
    // An empty whileBool means the wobble runs whenever the animator is enabled.
    const bool on = anim && anim->enabled() && (whileBool.empty() || anim->GetBool(whileBool));
    if (on) {
        transform().localEulerAngles.z = angle * std::sin(eng::Time::time() * speed);
    } else if (wobbling_) {
        // The angle is reset only in the frame the wobble stops; after that this component leaves
        // the rotation alone.
        transform().localEulerAngles.z = 0;
    }
    wobbling_ = on;
}

// ---- RowLayout -------------------------------------------------------------------------------

void RowLayout::LateUpdate() {
    // Counted every frame, laid out only when the count changes.
    int shown = 0;
    for (auto& ch : gameObject()->children())
        if (ch->activeSelf() && ch->GetComponent<eng::RectTransform>()) ++shown;
    if (shown == laidOut_) return;
    laidOut_ = shown;
    std::vector<eng::RectTransform*> items;
    for (auto& ch : gameObject()->children())
        if (ch->activeSelf())
            if (auto* rt = ch->GetComponent<eng::RectTransform>()) items.push_back(rt);
    float total = 0;
    for (auto* rt : items) total += rt->sizeDelta.x;
    // The max keeps the unsigned size from wrapping below zero when the row is empty. Three items
    // 100 wide with spacing 20 make 340, so x starts at -170 and the centres fall at -120, 0 and
    // 120.
    total += spacing * static_cast<float>(std::max<std::size_t>(items.size(), 1) - 1);
    float x = -total * 0.5f;
    for (auto* rt : items) {
        // With both anchors at the centre, sizeDelta is the item's real size and its position
        // counts from the middle of the row.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->SetAnchoredPosition({x + rt->sizeDelta.x * 0.5f, 0});
        x += rt->sizeDelta.x + spacing;
    }
}

// ---- KeepOnScreen ----------------------------------------------------------------------------

void KeepOnScreen::LateUpdate() {
    const eng::Text* text = gameObject()->GetComponentInChildren<eng::Text>();
    if (!text) return;
    eng::World& w = eng::World::Get();
    float half = TextWidth(text->text, static_cast<float>(text->fontSize)) * 0.5f;
    if (const auto* rt = text->GetComponent<eng::RectTransform>()) half = std::min(half, rt->size().x * 0.5f);
    // The cap also keeps the clamp of p.x valid, since its lower bound must not pass the upper
    // one. On a 1080 wide screen with margin 10, half is at most 530 and both bounds meet at 540.
    half = std::min(half + padding, w.screenWidth * 0.5f - margin);
    float halfHeight = static_cast<float>(text->fontSize);
    if (auto* rt = GetComponent<eng::RectTransform>()) {
        rt->sizeDelta.x = half * 2;
        halfHeight = rt->size().y * 0.5f;
    }
    // The plate fades along with its text.
    if (auto* plate = GetComponent<eng::Image>()) plate->color.a = plateAlpha * text->color.a;
    eng::Vector3 p = transform().position();
    const eng::Vector3 was = p;
    p.x = std::clamp(p.x, half + margin, w.screenWidth - half - margin);
    p.y = std::clamp(p.y, halfHeight + margin, w.screenHeight - halfHeight - margin);
    if (p.x != was.x || p.y != was.y) transform().SetPosition(p);
}

// ---- FitWidth --------------------------------------------------------------------------------

void FitWidth::LateUpdate() {
    auto* text = GetComponent<eng::Text>();
    const auto* rt = GetComponent<eng::RectTransform>();
    if (!text || !rt || text->text == fitted_) return;
    fitted_ = text->text;
    const float perPoint = TextWidth(fitted_, 1.f);  // the width at font size 1
    // A 200 wide rect with four characters gives 200 / 2.88, so size 69 before the limits. Text
    // with no characters takes maxFont, which avoids dividing by zero.
    const float fits = perPoint > 0 ? rt->size().x / perPoint : static_cast<float>(maxFont);
    text->fontSize = std::clamp(static_cast<int>(fits), minFont, maxFont);
}

// ---- PointBelow ------------------------------------------------------------------------------

void PointBelow::OnEnable() {
    // Expects this object under a hand, and the hand under a panel. The target is the last active
    // sibling before the hand, so the order of the panel's children decides what is pointed at.
    eng::GameObject* hand = gameObject()->parent();
    eng::GameObject* panel = hand ? hand->parent() : nullptr;
    if (!panel) return;
    eng::GameObject* target = nullptr;
    for (auto& child : panel->children()) {
        if (child.get() == hand) break;
        if (child->activeSelf()) target = child.get();
    }
    const auto* targetRect = target ? target->GetComponent<eng::RectTransform>() : nullptr;
    const auto* rt = GetComponent<eng::RectTransform>();
    if (!targetRect || !rt) return;
    const float top = targetRect->WorldRect().yMin() - gap;  // the fingertip's highest point
    // Turns the wanted world height of the centre into an offset from the hand. With top at 490, a
    // height of 80 and the hand at 600, that is 490 - 40 - 600 = -150.
    transform().localPosition.y = top - rt->size().y * 0.5f - hand->transform.position().y;
}

// ---- StayOnScreen ----------------------------------------------------------------------------

void StayOnScreen::OnEnable() {
    const auto* rt = GetComponent<eng::RectTransform>();
    if (!rt) return;
    const eng::Rect r = rt->WorldRect();
    const float width = eng::World::Get().screenWidth;
    const float left = r.xMin() - overhang - margin, right = r.xMax() + margin;
    float dx = 0;
    // The left edge is checked last and wins when both cannot fit. On a 1080 wide screen, right at
    // 1120 gives dx -40; if left is 20, it would end at -20, so dx becomes -20 and left lands on
    // 0.
    if (right > width) dx = width - right;
    if (left + dx < 0) dx = -left;
    transform().localPosition.x += dx;
}

// ---- MirrorOf --------------------------------------------------------------------------------

namespace {
// Copies active flags, texts, sprites and fill amounts down the tree. The root's own active flag
// is left out, so the copy can be shown or hidden apart from its source.
void MirrorTree(const eng::GameObject* from, eng::GameObject* to, bool root) {
    if (!root && from->activeSelf() != to->activeSelf()) to->SetActive(from->activeSelf());
    if (auto* a = from->GetComponent<eng::Text>())
        if (auto* b = to->GetComponent<eng::Text>()) b->text = a->text;
    if (auto* a = from->GetComponent<eng::Image>())
        if (auto* b = to->GetComponent<eng::Image>()) {
            // A HudSkin on the copy notices the new sprite name in its own LateUpdate and changes
            // the picture itself.
            b->sprite = a->sprite;
            b->fillAmount = a->fillAmount;
        }
    // The skin holder is made at run time on each side: pair children by name, not by place.
    for (auto& ch : from->children()) {
        if (ch->name == "Skin") continue;
        // Takes the first child with the same name, so siblings need distinct names to pair
        // correctly. A child with no partner is passed over.
        for (auto& other : to->children())
            if (other->name == ch->name && other->name != "Skin") {
                MirrorTree(ch.get(), other.get(), false);
                break;
            }
    }
}
}  // namespace

// Runs each frame, so the copy follows its source without being told; without a source it keeps
// its last look.
void MirrorOf::LateUpdate() {
    if (source) MirrorTree(source.get(), gameObject(), true);
}

}  // namespace ironpulse::hud
