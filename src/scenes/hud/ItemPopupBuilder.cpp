#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudKit.h"
#include "scenes/hud/OfferKit.h"
#include "ui/ItemAds.h"
#include "ui/PopupItemDialog.h"
#include "ui/UIController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;
using P = PopupItemDialog;

// The offer behind a fly-in item, and the collect dialog of a finished day. The kind
// moves the icon, the text and the buttons (see PopupItemDialog::LoadUI).
void BuildItemPopup(HudBuild& b) {
    GameObject* window = DialogWindow(b.popups, "PopupItem", {880, 1000});
    GameObject* root = window->parent();
    auto* popup = root->AddComponent<PopupItemDialog>();
    Ref<PopupItemDialog> self(popup);
    popup->txtNamePopup = DialogTitle(window, "");
    GameObject* holder = MakeRect("IconHolder", window, kCenter, {300, 300}, {0, P::kOfferIconY});
    GameObject* glow = MakeRect("Glow", holder, kCenter, {380, 380}, {0, 0});
    AddImage(glow, Hex(0xFFD23F, 0.35f), "glow")->raycastTarget = false;
    popup->icon = Picture(holder, "icon", "icon_water", kCenter, {260, 260}, {0, 0});
    popup->txtDecriptions = Label(window, "txtDecriptions", "", 40, kCenter, {800, 130}, {0, P::kOfferTextY}, kInk, true,
                                  TextAnchor::MiddleCenter, false);
    popup->txtDecriptions->wrap = true;
    popup->textEarned = Label(window, "textEarned", "", 52, kCenter, {800, 70}, {0, P::kEarnedY}, kOrange);
    popup->textEarned->gameObject()->SetActive(false);

    OfferButton ads = VideoButton(window, root, kCenter, {P::kButtonsX, P::kButtonsY}, "FREE", [self] { if (self) self->btnAdsClick(); });
    popup->btnAds = ads.button->GetComponent<Button>();
    popup->txtDecAds = ads.label;
    OfferButton diamond = DiamondButton(window, kCenter, {-P::kButtonsX, P::kButtonsY}, [self] { if (self) self->btnDiamondClick(); });
    popup->btnDiamond = diamond.button->GetComponent<Button>();
    popup->txtDiamond = diamond.label;
    popup->txtDecDiamond = Label(diamond.button, "txtDecDiamond", "", 28, kBottom, {300, 40}, {0, -40}, kInk, true,
                                 TextAnchor::MiddleCenter, false);
    popup->txtDecDiamond->gameObject()->SetActive(false);  // the price is on the button
    popup->spDiamondBuy = "roundrect";
    popup->spLock = "roundrect";

    // The decline choice, shown a moment after the offer.
    GameObject* decline = MakeRect("btnNothank", window, kCenter, {420, 64}, {0, P::kDeclineY});
    AddImage(decline, Hex(0xFFFFFF, 0.001f));  // the pressable area around the words
    GameObject* words = MakeStretched("Text", decline);
    popup->txtNothank = AddText(words, "NO THANK!", 36, Hex(0x8A8FA8), true);
    Press(decline, [self] { if (self) self->btnNothankClick(); });

    // Icons of the five kinds: water, stamina, double money, auto-tap, the day.
    const char* icons[] = {"icon_water", "icon_stamina", "icon_coin", "icon_hand", "icon_day"};
    for (std::size_t i = 0; i < popup->arPopup.size(); ++i) popup->arPopup[i].icon = icons[i];

    b.ui->itemAds->panelPopupItem = root;
    b.ui->itemAds->popupItemDialog = popup;
}

}  // namespace ironpulse::hud
