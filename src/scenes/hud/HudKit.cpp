/*
 * Builds the HUD's stock parts: the functions create a rect under a parent or dress an object they
 * are given, then hand back the object or component the caller goes on with. Larger parts are put
 * together from smaller ones, so a round button is an image made pressable by Press, with a
 * Skinned or Picture icon and a Label. Icon images on a pressable face give up their raycast
 * target so that the face gets the click. Dialogs and badges are left inactive until something
 * shows them.
 */
#include "scenes/hud/HudKit.h"

#include "engine/Animator.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"
#include "widgets/ButtonController.h"
#include "widgets/UIAnimations.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

// Looked up on each call, so a handler that calls this when clicked gets the instance of that
// moment, not the one present while the HUD was built.
UIController* Ui() { return UIController::Instance.get(); }
TutorialManager* Tut() { return TutorialManager::Instance.get(); }

// ---- Small builders --------------------------------------------------------------------------

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
            Vector2 rectSize, Vector2 pos, Color color, bool bold, TextAnchor align, bool outline) {
    GameObject* g = MakeRect(name, parent, anchor, rectSize, pos);
    Text* t = AddText(g, text, size, color, bold, align);
    t->outline = outline;
    t->outlineColor = Hex(0x12162C);
    return t;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 size,
               Vector2 pos, Color color) {
    GameObject* g = MakeRect(name, parent, anchor, size, pos);
    Image* img = AddImage(g, color, sprite);
    img->raycastTarget = false;
    img->preserveAspect = true;
    img->nativeSize = size;
    return img;
}

// An image whose sprite names one of the HUD's looks (see HudArt.h).
Image* Skinned(GameObject* g, const std::string& lookName, bool exerciseIcon) {
    // An Image already on the object is reused and keeps its colour and settings; only its sprite
    // name is replaced. There is no check for an existing HudSkin, so call this once per object.
    Image* img = g->GetComponent<Image>();
    if (!img) img = AddImage(g, Color::white());
    img->sprite = lookName;
    auto* skin = g->AddComponent<HudSkin>();
    skin->host = img;
    skin->exerciseIcon = exerciseIcon;
    return img;
}

// A pressable control: swells while held, clicks, and calls `onClick` when released on it.
Button* Press(GameObject* g, std::function<void()> onClick) {
    auto* b = g->AddComponent<Button>();
    // An empty function is not registered, since calling it on a click would throw. The control
    // still gets its press behaviour.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    g->AddComponent<ButtonController>();
    return b;
}

GameObject* RoundButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 pos,
                        Color face, const std::string& icon, const std::string& caption,
                        std::function<void()> onClick) {
    GameObject* g = MakeRect(name, parent, anchor, size, pos);
    AddImage(g, face, "roundrect", size.y * 0.3f);
    Press(g, std::move(onClick));
    if (!icon.empty()) {
        // The icon may be a HUD look, which needs a HudSkin to draw it, or a plain sprite name.
        // Both are centred, and raised by 6 when a caption sits below.
        if (FindLook(icon)) {
            GameObject* ic = MakeRect("Icon", g, kCenter, size * 0.62f, {0, caption.empty() ? 0.f : 6.f});
            Skinned(ic, icon);
            ic->GetComponent<Image>()->raycastTarget = false;
        } else {
            Picture(g, "Icon", icon, kCenter, size * 0.66f, {0, caption.empty() ? 0.f : 6.f});
        }
    }
    // The caption font is a fifth of the button's height, so a height of 120 gives size 24. Its
    // rect is 40 wider than the button, leaving room for longer words.
    if (!caption.empty()) Label(g, "Caption", caption, static_cast<int>(size.y * 0.2f), kBottom, {size.x + 40, 40}, {0, -22});
    return g;
}

GameObject* Stretch(const std::string& name, GameObject* parent, float margin) {
    return MakeStretched(name, parent, margin);
}

// A fill bar: a dark trough and the bar inside it, filled from the left.
Image* FillBar(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos, Color color,
               float fill) {
    GameObject* trough = MakeRect(name, parent, anchor, size, pos);
    AddImage(trough, kTrough, "pill")->raycastTarget = false;
    // The margin of 5 lets the trough show as a rim around the bar. Callers get the inner image
    // and change its fillAmount; the trough is its parent.
    GameObject* fillObj = Stretch("Fill", trough, 5);
    Image* bar = AddImage(fillObj, color, "bar");
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->fillAmount = fill;
    bar->raycastTarget = false;
    return bar;
}

// A red dot with "!" that marks something new.
GameObject* NewBadge(GameObject* parent) {
    GameObject* g = MakeRect("iconNew", parent, kTopRight, {50, 50}, {10, 10});
    AddImage(g, Hex(0xFF3B4E), "circle")->raycastTarget = false;
    Label(g, "Mark", "!", 36, kCenter, {50, 50}, {0, 1});
    auto* pop = g->AddComponent<UIAnimations>();
    pop->isScalingUpAndDown = true;
    g->SetActive(false);
    return g;
}

UIAnimations* Pops(GameObject* g) { return g->AddComponent<UIAnimations>(); }

// ---- Particle looks --------------------------------------------------------------------------

ParticleSystem* Sparkle(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Color color,
                        int count, float speed) {
    GameObject* g = MakeRect(name, parent, anchor, {10, 10}, pos);
    auto* p = g->AddComponent<ParticleSystem>();
    p->burstCount = count;
    // Speeds spread from 40% of the given value up to all of it: the default 260 gives 104 to 260.
    p->speedMin = speed * 0.4f;
    p->speedMax = speed;
    p->lifetimeMin = 0.35f;
    p->lifetimeMax = 0.7f;
    p->sizeMin = 10;
    p->sizeMax = 22;
    p->gravity = {0, -300, 0};
    p->drag = 1.5f;
    p->startColor = color;
    // Same colour with zero alpha, so the stars fade out without changing hue.
    p->endColor = {color.r, color.g, color.b, 0};
    p->endSizeFactor = 0.3f;
    p->sprite = "icon_star";
    p->angularVelocityMax = 240;
    return p;
}

GameObject* DialogWindow(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* root = Stretch(name, parent);
    auto* dim = root->AddComponent<CanvasGroup>();
    // This image covers the whole parent and, unlike the header, keeps its raycast target, so
    // clicks beside the window do not reach what lies behind.
    AddImage(root, Hex(0x05081A, 0.7f));
    GameObject* window = MakeRect("Window", root, kCenter, size, {0, 60});
    AddImage(window, Hex(0xFFFFFF), "roundrect", 48);
    GameObject* head = MakeRect("Header", window, kTop, {size.x - 60, 110}, {0, 50});
    AddImage(head, kOrange, "roundrect", 36)->raycastTarget = false;
    auto* pop = root->AddComponent<PopupPanel>();
    pop->window = window;
    pop->dim = dim;
    // PopupPanel reads this Animator's state to learn when to shrink the window away.
    root->AddComponent<Animator>();
    // Inactive from the start, so that activating the root runs PopupPanel::OnEnable and its
    // pop-in.
    root->SetActive(false);
    return window;
}

GameObject* CloseButton(GameObject* window, std::function<void()> onClick, float size) {
    GameObject* close = MakeRect("btnClose", window, kTopRight, {size, size}, {20, 20});
    AddImage(close, kRed, "circle");
    // The button closes nothing by itself: the handler has to put the dialog's Animator into
    // "close" or "hide".
    Press(close, std::move(onClick));
    Picture(close, "X", "icon_close", kCenter, {size * 0.56f, size * 0.56f}, {0, 0});
    return close;
}

}  // namespace ironpulse::hud
