/*
 * Paints the pictures behind the HUD's look names and swaps them while the game runs. One table
 * maps a look name to a painter, which builds the picture from flat shapes, text or icon sprites.
 * HudSkin compares the wanted name, taken from its host image or from an exercise, with the name
 * it applied last. On a change it hides the old picture and shows the new one under a holder
 * child, painting it the first time and keeping it by name for later switches.
 */
#include "scenes/hud/HudArt.h"

#include <map>

#include "gym/Exercise.h"
#include "gym/ItemExercise.h"

namespace ironpulse::hud {

using eng::Color;
using eng::GameObject;

// The box is set through the anchors alone, with sizeDelta at zero, so the shape scales with its
// parent: cx 0.5 and w 0.9 span 0.05 to 0.95. The corner radius is in pixels and does not scale,
// so callers work it out from the picture's size.
eng::GameObject* Shape(GameObject* parent, float cx, float cy, float w, float h, Color color, const std::string& sprite,
                       float radiusPx, float rot) {
    GameObject* g = GameObject::Create("Shape", parent);
    auto* rt = g->AddComponent<eng::RectTransform>();
    rt->anchorMin = {cx - w * 0.5f, cy - h * 0.5f};
    rt->anchorMax = {cx + w * 0.5f, cy + h * 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
    auto* img = g->AddComponent<eng::Image>();
    img->color = color;
    img->sprite = sprite;
    img->cornerRadius = radiusPx;
    // A shape must not catch taps, or it would take them from the image it is drawn over.
    img->raycastTarget = false;
    if (rot != 0) g->transform.localEulerAngles = {0, 0, rot};
    return g;
}

namespace {

Color Hex(unsigned v, float a = 1) { return Color::Hex(v, a); }

const Color kInk = Hex(0x1E2233);       // outlines
const Color kMetal = Hex(0xD7DCE6);     // handles and bars
const Color kPlate = Hex(0x343B4F);     // weight plates
const Color kPlateHi = Hex(0x59627C);

// A body with a dark outline `o` (fraction of the picture) behind it.
GameObject* Outlined(GameObject* p, float cx, float cy, float w, float h, Color c, float px, float radiusFrac = 0.25f,
                     float o = 0.035f, float rot = 0) {
    // The radius follows the shorter side: a 0.5 by 0.1 bar at 100 px with radiusFrac 0.5 gets 5
    // px, which rounds its ends fully. The outline reaches o further on each side, so its radius
    // grows by o * px to keep the rim even around the corners.
    const float r = std::min(w, h) * px * radiusFrac;
    Shape(p, cx, cy, w + 2 * o, h + 2 * o, kInk, "", r + o * px, rot);
    return Shape(p, cx, cy, w, h, c, "", r, rot);
}

// The round badge every exercise picture stands on.
void Badge(GameObject* p, Color c) {
    // Drawn back to front, so the order of these calls matters: a shadow set 0.03 lower, the ink
    // rim, the coloured face, then a pale highlight on the upper half.
    Shape(p, 0.5f, 0.47f, 0.98f, 0.98f, Hex(0x000000, 0.25f), "circle");
    Shape(p, 0.5f, 0.5f, 0.98f, 0.98f, kInk, "circle");
    Shape(p, 0.5f, 0.5f, 0.9f, 0.9f, c, "circle");
    Shape(p, 0.5f, 0.62f, 0.62f, 0.42f, Hex(0xFFFFFF, 0.18f), "circle");
}

// Parts are given in a unit square, then scaled by s around (cx, cy); `vertical` swaps the axes.
// With s 0.8 and centre 0.5, the plate at x 0.27 lands at 0.5 - 0.23 * 0.8 = 0.316. The outline
// width is not scaled by s.
void Dumbbell(GameObject* p, float px, float cx, float cy, float s, bool vertical) {
    auto R = [&](float x, float y, float w, float h, Color c, float rf = 0.3f) {
        if (vertical) Outlined(p, cx + (y - 0.5f) * s, cy + (x - 0.5f) * s, h * s, w * s, c, px, rf);
        else Outlined(p, cx + (x - 0.5f) * s, cy + (y - 0.5f) * s, w * s, h * s, c, px, rf);
    };
    R(0.5f, 0.5f, 0.5f, 0.1f, kMetal, 0.5f);
    R(0.27f, 0.5f, 0.1f, 0.46f, kPlate);
    R(0.73f, 0.5f, 0.1f, 0.46f, kPlate);
    R(0.17f, 0.5f, 0.08f, 0.32f, kPlateHi);
    R(0.83f, 0.5f, 0.08f, 0.32f, kPlateHi);
}

Painter Panel(Color face, Color rim) {
    return [face, rim](GameObject* into, float px) {
        Shape(into, 0.5f, 0.5f, 1.f, 1.f, rim, "roundrect", 0.12f * px);
        Shape(into, 0.5f, 0.52f, 0.94f, 0.9f, face, "", 0.1f * px);
    };
}

Painter Solid(Color c, const std::string& sprite = "roundrect", float radiusFrac = 0.22f) {
    return [c, sprite, radiusFrac](GameObject* into, float px) {
        Shape(into, 0.5f, 0.5f, 1.f, 1.f, c, sprite, radiusFrac * px);
    };
}

// The font size is 62% of px, cut to a whole number: 50 px gives 31.
Painter Label(const std::string& text, Color c) {
    return [text, c](GameObject* into, float px) {
        GameObject* g = GameObject::Create("Label", into);
        g->AddComponent<eng::RectTransform>()->Stretch();
        auto* t = g->AddComponent<eng::Text>();
        t->text = text;
        t->fontSize = static_cast<int>(px * 0.62f);
        t->bold = true;
        t->color = c;
    };
}

// Built on the first call and not changed afterwards, so the pointers FindLook returns stay valid.
const std::map<std::string, Painter>& Looks() {
    static const std::map<std::string, Painter> looks = {
        {look::kBtnUpgrade, Solid(Hex(0x3DBE55))},
        {look::kBtnLock, Solid(Hex(0x8F96AD))},
        {look::kBtnMax, Solid(Hex(0xF4B01B))},
        {look::kItemSelect, Panel(Hex(0xFFF3D6), Hex(0xFF9A1F))},
        {look::kItemLock, Panel(Hex(0xF4F6FB), Hex(0xB9C1D6))},
        {look::kItemMax, Panel(Hex(0xFFE38A), Hex(0xE3A10E))},
        {look::kTypeSelect, Solid(Hex(0xFF8A2B), "pill")},
        {look::kTypeLock, Solid(Hex(0x6F7893), "pill")},
        {look::kTypeMax, Solid(Hex(0xE3A10E), "pill")},
        {look::kTypeArm, Label("ARM", Color::white())},
        {look::kTypeLeg, Label("LEG", Color::white())},
        {look::kTypeBody, Label("BODY", Color::white())},
        {look::kWaterBuy, Solid(Hex(0x2FA8F0))},
        {look::kWaterLock, Solid(Hex(0x8F96AD))},
        {look::kSwitchOn, Solid(Hex(0x3DBE55), "pill")},
        {look::kSwitchOff, Solid(Hex(0x8F96AD), "pill")},
        {look::kExDefault, [](GameObject* p, float px) { Badge(p, Hex(0x8F96AD)); Dumbbell(p, px, 0.5f, 0.5f, 0.8f, false); }},
        {look::kDumbbell, [](GameObject* p, float px) { Dumbbell(p, px, 0.5f, 0.5f, 1.f, false); }},
        {look::kSpeed,
         [](GameObject* p, float px) {
             // Three speed streaks and a bolt: training faster.
             for (int i = 0; i < 3; ++i)
                 Outlined(p, 0.3f, 0.32f + 0.18f * static_cast<float>(i), 0.34f - 0.06f * static_cast<float>(i), 0.08f,
                          Color::white(), px, 0.5f);
             // Drawn after the streaks: the bolt's box starts at 0.36 and so overlaps the longest
             // streak, which ends at 0.47.
             Shape(p, 0.66f, 0.5f, 0.6f, 0.8f, Color::white(), "icon_stamina");
         }},
        {look::kVideo,
         [](GameObject* p, float px) {
             Outlined(p, 0.42f, 0.5f, 0.62f, 0.5f, Hex(0xFF4D5E), px, 0.25f);
             Shape(p, 0.42f, 0.5f, 0.3f, 0.3f, Color::white(), "icon_play");
             Outlined(p, 0.83f, 0.5f, 0.16f, 0.36f, Hex(0xFF4D5E), px, 0.3f);
         }},
    };
    return looks;
}

}  // namespace

const Painter* FindLook(const std::string& name) {
    const auto& looks = Looks();
    auto it = looks.find(name);
    return it == looks.end() ? nullptr : &it->second;
}

// ---- HudSkin --------------------------------------------------------------------------------

void HudSkin::Awake() {
    if (!host) host = GetComponent<eng::Image>();
    if (host) host->color.a = 0;  // the skin draws in its place; the image keeps its clicks
}

// Made on first need. MirrorTree skips children named "Skin", so the name must match there.
GameObject* HudSkin::Holder() {
    if (holder_) return holder_.get();
    GameObject* g = GameObject::Create("Skin", gameObject());
    g->SetAsFirstSibling();  // behind the labels and badges the image carries
    g->AddComponent<eng::RectTransform>()->Stretch();
    holder_ = g;
    return g;
}

// For an exercise icon the list item above this object comes first, then the item being bought,
// then the default look. The view points into a string owned elsewhere, so LateUpdate copies it
// into applied_ before using it further.
std::string_view HudSkin::KeyNow() const {
    if (exerciseIcon) {
        if (!ownItem_) ownItem_ = gameObject()->GetComponentInParent<ItemExercise>();
        const ItemExercise* item = ownItem_.get();
        if (!item) item = ExerciseSelection::itemExerciseBuy.get();
        if (item && item->exercise && !item->exercise->_spIconUnlock.empty()) return item->exercise->_spIconUnlock;
        return look::kExDefault;
    }
    return host ? std::string_view(host->sprite) : std::string_view();
}

// Clearing applied_ gets a named look past the early return in LateUpdate. A picture already in
// the cache is shown again, not repainted.
void HudSkin::Refresh() {
    applied_.clear();
    LateUpdate();
}

void HudSkin::LateUpdate() {
    // Checked every frame: nothing to do while the host keeps the look already applied.
    if (!exerciseIcon && (host ? host->sprite == applied_ : applied_.empty())) return;
    // An exercise icon gets here every frame, because its name depends on the item and not on the
    // host's sprite.
    const std::string_view wanted = KeyNow();
    if (wanted == applied_) return;
    applied_ = wanted;
    const std::string& key = applied_;
    GameObject* holder = Holder();
    // Hides all cached pictures but the wanted one; for a name not painted yet, all of them go
    // dark.
    for (auto& [name, g] : cache_)
        if (g) g->SetActive(name == key);
    for (auto& [name, g] : cache_)
        if (name == key && g) return;
    Painter painter;
    if (const Painter* p = FindLook(key)) painter = *p;
    // An exercise's own picture, painted by the game's art.
    else if (exerciseIcon) painter = [key](GameObject* into, float) { Shape(into, 0.5f, 0.5f, 1.f, 1.f, Color::white(), key); };
    // applied_ already holds the unknown name, so it is not looked up again each frame.
    if (!painter) return;  // not a look of ours: nothing drawn in its place
    GameObject* g = GameObject::Create(key, holder);
    g->AddComponent<eng::RectTransform>()->Stretch();
    // px is the shorter side, at least 1, or 100 without a rect: a 200 by 80 button gives 80. It
    // is measured once, when the picture is painted, so radii and font sizes keep that scale if
    // the rect changes later.
    const eng::RectTransform* rt = GetComponent<eng::RectTransform>();
    const float px = rt ? std::max(1.f, std::min(rt->size().x, rt->size().y)) : 100.f;
    painter(g, px);
    cache_.emplace_back(key, g);
}

}  // namespace ironpulse::hud
