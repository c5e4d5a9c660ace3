/*
 * Builds the quit question with a stay button, a quit button and a close cross, and routes their
 * presses to a PopupQuit component on the dialog's root. That component is created before the
 * buttons because their handlers capture a reference to it. The controller receives the root
 * object, not the component.
 */
#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudKit.h"
#include "ui/PopupQuit.h"
#include "ui/PopupShowAnim.h"
#include "ui/UIController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

// The back key asks before the game quits.
void BuildQuit(HudBuild& b) {
    GameObject* window = DialogWindow(b.popups, "PopupQuit", {820, 560});
    GameObject* root = window->parent();
    auto* quit = root->AddComponent<PopupQuit>();
    // Copied into each handler and tested there, so a press after the component is gone does
    // nothing.
    Ref<PopupQuit> q(quit);
    Label(window, "Title", "QUIT GAME?", 56, kTop, {760, 90}, {0, 40});
    // Holds both lines, 64 from the top and 56 from the bottom of 140, so that they form one entry
    // in the animation list.
    GameObject* text = MakeRect("Text", window, kCenter, {700, 140}, {0, 20});
    Label(text, "Line1", "Leave the gym for now?", 44, kTop, {700, 64}, {0, 0}, kInk, true, TextAnchor::MiddleCenter,
          false);
    Label(text, "Line2", "Your client keeps earning while you are away.", 34, kBottom, {700, 56}, {0, 0}, kInk, false,
          TextAnchor::MiddleCenter, false);
    GameObject* no = MakeRect("btnNo", window, kBottom, {320, 120}, {-180, 50});
    Skinned(no, look::kBtnUpgrade);
    Press(no, [q] { if (q) q->OnClickNo(); });
    Label(no, "Text", "STAY", 46, kCenter, {300, 100}, {0, 0});
    GameObject* yes = MakeRect("btnYes", window, kBottom, {320, 120}, {180, 50});
    Skinned(yes, look::kBtnLock);
    Press(yes, [q] { if (q) q->OnClickYes(); });
    Label(yes, "Text", "QUIT", 46, kCenter, {300, 100}, {0, 0});
    // Closing with the cross counts as staying.
    CloseButton(window, [q] { if (q) q->OnClickNo(); });

    auto* anim = root->AddComponent<PopupShowAnim>();
    anim->listObject = {text, no, yes};
    b.ui->popupQuit = root;
}

}  // namespace ironpulse::hud
