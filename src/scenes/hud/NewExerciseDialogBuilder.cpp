/*
 * Builds the exercise offer under the popup layer and hands its icon, name, price text and button
 * to a NewExerciseDialog component on the dialog's root. The name starts empty, the price as "0"
 * and the icon as a default picture, so the component's pointers are the way to real content. The
 * controller receives the root and the component last, once the component's fields are set.
 */
#include "scenes/hud/HudBuild.h"

#include "gym/NewExerciseDialog.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/UIController.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

// A new exercise is offered.
// A new exercise is offered: what it is, and on the button what it costs.
void BuildNewExerciseDialog(HudBuild& b) {
    // The inner window comes back; its parent is the whole dialog, which is what gets closed and
    // published.
    GameObject* buy = DialogWindow(b.popups, "PopupBuyEx", {820, 760});
    GameObject* buyRoot = buy->parent();
    Label(buy, "Title", "NEW EXERCISE", 56, kTop, {760, 90}, {0, 40});
    GameObject* icon = MakeRect("imgIcon", buy, kCenter, {230, 230}, {0, 120});
    Image* iconImg = Skinned(icon, look::kExDefault, true);
    iconImg->raycastTarget = false;
    iconImg->nativeSize = {230, 230};
    Text* name = Label(buy, "txtName", "", 50, kCenter, {760, 64}, {0, -40}, kInk, true, TextAnchor::MiddleCenter, false);
    // FitWidth grows short text back to maxFont, whose default is 40, so it has to match the
    // label's own size of 50.
    name->gameObject()->AddComponent<FitWidth>()->maxFont = 50;
    Label(buy, "Text", "Unlock it and start training!", 34, kCenter, {760, 50}, {0, -104}, Hex(0x6F7893), true,
          TextAnchor::MiddleCenter, false);
    GameObject* okBuy = MakeRect("btnOk", buy, kBottom, {460, 124}, {0, 40});
    Skinned(okBuy, look::kBtnUpgrade);
    // No handler is attached here; the button itself is passed on as btnOk below.
    auto* okButton = Press(okBuy, nullptr);
    // Offsets run from the button's left edge: caption 34 to 234, coin 236 to 292, price 298 to
    // 448, inside a width of 460.
    Label(okBuy, "Text", "UNLOCK", 40, {0, 0.5f}, {200, 90}, {34, 4}, Color::white(), true, TextAnchor::MiddleLeft);
    Picture(okBuy, "Coin", "icon_coin", {0, 0.5f}, {56, 56}, {236, 4});
    Text* price = Label(okBuy, "txtPrice", "0", 44, {0, 0.5f}, {150, 80}, {298, 4}, Color::white(), true,
                        TextAnchor::MiddleLeft);
    price->gameObject()->AddComponent<FitWidth>()->maxFont = 44;
    CloseButton(buy, [r = Ref<GameObject>(buyRoot)] { if (r) r->SetActive(false); });
    auto* newEx = buyRoot->AddComponent<NewExerciseDialog>();
    newEx->imgIcon = iconImg;
    newEx->txtName = name;
    newEx->txtPrice = price;
    newEx->btnOk = okButton;
    b.ui->panelPopupBuyEx = buyRoot;
    b.ui->newExerciseDialog = newEx;
}

}  // namespace ironpulse::hud
