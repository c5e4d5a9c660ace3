/*
 * Builds the stamina and water refill popups from one template that makes the window, the
 * description and the two offers, and ties the buttons to member functions of the popup type. Each
 * builder then stores the lock overlay in its popup's own field and registers the popup with the
 * resource bars. The bars must therefore already be set on the controller when either builder
 * runs.
 */
#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudKit.h"
#include "scenes/hud/OfferKit.h"
#include "ui/PopupStamina.h"
#include "ui/PopupWater.h"
#include "ui/ResourceBars.h"
#include "ui/UIController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

// The window both refill popups share: title, the resource's icon, the text and the two offers.
template <class Popup>
Popup* RefillWindow(HudBuild& b, const std::string& name, const std::string& title, const std::string& icon,
                    void (Popup::*watch)(), void (Popup::*buy)(), void (Popup::*close)(), eng::GameObject*& lock,
                    float height = 800) {
    // The component goes on the root, the window's parent, so the popup's gameObject() is the
    // whole dialog.
    GameObject* window = DialogWindow(b.popups, name, {880, height});
    GameObject* root = window->parent();
    auto* popup = root->AddComponent<Popup>();
    Ref<Popup> self(popup);
    // Turns a member function pointer into a press handler. The reference and the pointer are
    // copied into it, since the handler outlives this function, and a destroyed popup makes the
    // press a no-op.
    auto call = [self](void (Popup::*op)()) {
        return [self, op] {
            if (self) (self.get()->*op)();
        };
    };
    DialogTitle(window, title);
    CloseButton(window, call(close));
    Picture(window, "Icon", icon, kTop, {230, 230}, {0, -110});
    popup->textDescription = Label(window, "textDescription", "", 40, kCenter, {800, 150}, {0, -20}, kInk, true,
                                   TextAnchor::MiddleCenter, false);
    popup->textDescription->wrap = true;
    // The returned pieces are not needed: VideoButton has already put a marker on the root for its
    // overlay.
    VideoButton(window, root, kBottom, {-190, 70}, "FREE", call(watch));
    OfferButton diamond = DiamondButton(window, kBottom, {190, 70}, call(buy));
    popup->textCost = diamond.label;
    // Passed out by reference because the two popup types keep it under different names.
    lock = diamond.overlay;
    return popup;
}

}  // namespace

void BuildStaminaPopup(HudBuild& b) {
    // Filled in by RefillWindow, so it may be read only after that call.
    GameObject* lock = nullptr;
    auto* popup = RefillWindow<PopupStamina>(b, "PopupStamina", "STAMINA", "icon_stamina", &PopupStamina::btnWatchAdsClick,
                                             &PopupStamina::btnBuyClick, &PopupStamina::btnCloseClick, lock);
    popup->imageButtonLock = lock;
    b.ui->resourceBars->popupStamina = popup->gameObject();
}

void BuildWaterPopup(HudBuild& b) {
    GameObject* lock = nullptr;
    // Taller than the stamina popup: the free refill has its place above the two offers.
    auto* popup = RefillWindow<PopupWater>(b, "PopupWater", "WATER", "icon_water", &PopupWater::btnWatchAdsClick,
                                           &PopupWater::btnBuyClick, &PopupWater::btnCloseClick, lock, 900);
    popup->imageNotEnoughMoney = lock;
    // Once per run, for a client who can pay for nothing.
    GameObject* window = popup->gameObject()->Find("Window");
    // The offers reach from 70 to 200 above the bottom and this button from 235 to 335. In a
    // window 900 high the description starts at 450 - 20 - 75 = 355, just above it; at 800 it
    // would start at 305 and overlap.
    GameObject* free = MakeRect("buttonFullWaterFree", window, kBottom, {440, 100}, {0, 235});
    AddImage(free, kOrange, "roundrect", 30);
    Ref<PopupWater> self(popup);
    Press(free, [self] { if (self) self->btnFreeClick(); });
    Label(free, "Text", "REFILL FOR FREE", 40, kCenter, {420, 90}, {0, 0});
    // Starts hidden; the popup gets the object below and can show it.
    free->SetActive(false);
    popup->buttonFullWaterFree = free;
    b.ui->resourceBars->popupWater = popup->gameObject();
}

}  // namespace ironpulse::hud
