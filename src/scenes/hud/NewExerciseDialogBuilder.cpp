#include "scenes/hud/HudBuild.h"

#include "gym/NewExerciseDialog.h"
#include "scenes/hud/HudArt.h"
#include "ui/UIController.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

// A new exercise is offered.
void BuildNewExerciseDialog(HudBuild& b) {
    GameObject* buy = DialogWindow(b.popups, "PopupBuyEx", {820, 700});
    GameObject* buyRoot = buy->parent();
    Label(buy, "Title", "NEW EXERCISE", 56, kTop, {760, 90}, {0, 40});
    GameObject* icon = MakeRect("imgIcon", buy, kCenter, {260, 260}, {0, 70});
    Image* iconImg = Skinned(icon, look::kExDefault, true);
    iconImg->raycastTarget = false;
    iconImg->nativeSize = {260, 260};
    Label(buy, "Text", "Unlock it and start training!", 38, kCenter, {760, 60}, {0, -120}, kInk, true,
          TextAnchor::MiddleCenter, false);
    GameObject* okBuy = MakeRect("btnOk", buy, kBottom, {380, 120}, {0, 40});
    Skinned(okBuy, look::kBtnUpgrade);
    auto* okButton = Press(okBuy, nullptr);
    Label(okBuy, "Text", "UNLOCK", 46, kCenter, {360, 100}, {0, 0});
    CloseButton(buy, [r = Ref<GameObject>(buyRoot)] { if (r) r->SetActive(false); });
    auto* newEx = buyRoot->AddComponent<NewExerciseDialog>();
    newEx->imgIcon = iconImg;
    newEx->btnOk = okButton;
    b.ui->panelPopupBuyEx = buyRoot;
    b.ui->newExerciseDialog = newEx;
}

}  // namespace ironpulse::hud
