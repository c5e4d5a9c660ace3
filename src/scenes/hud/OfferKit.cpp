#include "scenes/hud/OfferKit.h"

#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudKit.h"
#include "ui/AdNotAvailableMarker.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {
// Shared by both kinds so they pair up in a row: centred at -190 and 190, two 340 wide buttons
// leave a gap of 40.
constexpr Vector2 kButtonSize{340, 130};

// Dims the button and puts `icon` over its own; `text` (if any) replaces the caption: the
// plate is then opaque, so nothing of the caption shows through it.
GameObject* Overlay(GameObject* button, const std::string& name, const std::string& icon, const std::string& text) {
    GameObject* o = MakeStretched(name, button);
    AddImage(o, text.empty() ? Hex(0x1A1F3D, 0.45f) : kNoVideo, "roundrect", 36)->raycastTarget = false;
    Picture(o, "Icon", icon, {0, 0.5f}, {64, 64}, {34, 0});
    if (!text.empty()) Label(o, "Text", text, 34, kCenter, {230, 60}, {34, 0});
    o->SetActive(false);
    return o;
}
}  // namespace

GameObject* VideoIcon(GameObject* button) {
    GameObject* icon = MakeRect("Icon", button, {0, 0.5f}, {96, 64}, {22, 0});
    Skinned(icon, look::kVideo)->raycastTarget = false;
    return icon;
}

OfferButton VideoButton(GameObject* window, GameObject* popupRoot, Vector2 anchor, Vector2 pos,
                        const std::string& caption, std::function<void()> onClick, float period) {
    OfferButton out;
    out.button = MakeRect("btnAds", window, anchor, kButtonSize, pos);
    AddImage(out.button, kGreen, "roundrect", 36);
    Press(out.button, std::move(onClick));
    VideoIcon(out.button);
    // Shifted right to clear the icon, which covers 22 to 118: 210 wide around 170 + 52 = 222, the
    // caption starts at 117 and ends at 327 of 340.
    out.label = Label(out.button, "Text", caption, 44, kCenter, {210, 90}, {52, 0});
    out.overlay = Overlay(out.button, "imageAdNotAvailable", "icon_video", "NO VIDEO");
    // Sits on the popup's root and not on the button, one marker for each call, each holding its
    // own overlay and period.
    auto* marker = popupRoot->AddComponent<AdNotAvailableMarker>();
    marker->imageAdNotAvailable = out.overlay;
    marker->period = period;
    return out;
}

OfferButton DiamondButton(GameObject* window, Vector2 anchor, Vector2 pos, std::function<void()> onClick) {
    OfferButton out;
    out.button = MakeRect("btnDiamond", window, anchor, kButtonSize, pos);
    // The item popup swaps the face for "affordable" or "locked" and sizes it natively.
    AddImage(out.button, Hex(0x3FA7F5), "roundrect", 36)->nativeSize = kButtonSize;
    Press(out.button, std::move(onClick));
    Picture(out.button, "Icon", "icon_diamond", {0, 0.5f}, {80, 80}, {26, 0});
    out.label = Label(out.button, "textCost", "0", 50, kCenter, {200, 90}, {50, 0});
    out.overlay = Overlay(out.button, "imageLock", "icon_lock", "");  // the price stays readable
    return out;
}

Text* DialogTitle(GameObject* window, const std::string& text) {
    return Label(window, "Title", text, 54, kTop, {760, 90}, {0, 40});
}

}  // namespace ironpulse::hud
