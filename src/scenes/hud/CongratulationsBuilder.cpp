/*
 * Builds the popup announcing a newly opened exercise group, with a trophy and one button whose
 * press goes to the UI controller, looked up at that moment and skipped if absent.
 */
#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudArt.h"
#include "ui/UIController.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

// A group completed: the next one opens.
void BuildCongratulations(HudBuild& b) {
    GameObject* congra = DialogWindow(b.popups, "Congratulations", {860, 640});
    Label(congra, "Title", "CONGRATULATIONS!", 56, kTop, {800, 90}, {0, 40});
    Picture(congra, "Trophy", "icon_trophy", kCenter, {230, 230}, {0, 60});
    Label(congra, "Text", "A new exercise group is open!", 38, kCenter, {780, 60}, {0, -110}, kInk, true,
          TextAnchor::MiddleCenter, false);
    GameObject* ok = MakeRect("btnOk", congra, kBottom, {380, 120}, {0, 40});
    Skinned(ok, look::kBtnUpgrade);
    Press(ok, [] { if (Ui()) Ui()->btnOkCongratulationsClick(); });
    Label(ok, "Text", "LET'S GO", 46, kCenter, {360, 100}, {0, 0});
    // DialogWindow returns the inner window; the controller gets its parent, as the object
    // covering the whole popup.
    b.ui->panelCongratulations = congra->parent();
}

}  // namespace ironpulse::hud
