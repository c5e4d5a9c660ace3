/*
 * Builds the popup that offers diamonds for watching a video. The popup's outer object carries a
 * PopupItemDiamond, which receives the pictures and the reward text, and the buttons call back
 * into it. Both are then registered with b.ui->itemAds, so the fly-in items must have their
 * controller before this runs.
 */
#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudKit.h"
#include "scenes/hud/OfferKit.h"
#include "ui/ItemAds.h"
#include "ui/PopupItemDiamond.h"
#include "ui/UIController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

// Diamonds for a video, from the HUD's "+" button or a fly-in diamond.
void BuildDiamondOffer(HudBuild& b) {
    GameObject* window = DialogWindow(b.popups, "PopupItemDiamond", {860, 760});
    // DialogWindow returns the inner window; the component and the registration below use its
    // parent, the whole popup.
    GameObject* root = window->parent();
    auto* offer = root->AddComponent<PopupItemDiamond>();
    // The handlers hold this reference and test it on each tap, so a tap after the component is
    // gone does nothing.
    Ref<PopupItemDiamond> self(offer);
    DialogTitle(window, "FREE DIAMONDS");
    CloseButton(window, [self] { if (self) self->OnClose(); });
    offer->iconDiamondMain = Picture(window, "iconDiamondMain", "icon_diamond", kTop, {240, 240}, {0, -120})->gameObject();
    GameObject* fly = MakeRect("iconDiamondFly", window, kTop, {260, 260}, {0, -110});
    AddImage(fly, Hex(0x7FE7FF, 0.4f), "glow")->raycastTarget = false;
    Picture(fly, "Diamond", "icon_diamond", kCenter, {200, 200}, {0, 0});
    fly->SetActive(false);
    offer->iconDiamondFly = fly;
    offer->textDiamondReward = Label(window, "textDiamondReward", "", 42, kCenter, {780, 140}, {0, -60}, kInk, true,
                                     TextAnchor::MiddleCenter, false);
    offer->textDiamondReward->wrap = true;
    VideoButton(window, root, kBottom, {0, 70}, "WATCH", [self] { if (self) self->OnClickWatchAds(); }, 2);
    b.ui->itemAds->popupItemDiamond = root;
    b.ui->itemAds->itemDiamond = offer;
}

}  // namespace ironpulse::hud
