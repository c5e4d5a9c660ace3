#pragma once
// Builds the gym's heads-up display and its first-start and tutorial overlays in one
// canvas named "Canvas", and wires the HUD controller, the tutorial and the client
// dialog to what it builds. Paths a script can click:
//
//   Canvas/HUD/TopBar/MoneyBar/txtMoney                      coin balance
//   Canvas/HUD/TopBar/DiamondBar/txtDiamond                  diamond balance
//   Canvas/HUD/UpgradePanel/Speed/btnUpgrateSpeed            speed upgrade
//   Canvas/HUD/UpgradePanel/Weight/btnUpgrateWeight          weight upgrade
//   Canvas/HUD/ExerciseList/Viewport/Content/GroupEx<g>/Item<i>   exercise i of group g
//   Canvas/Popups/PopupBuyEx/Window/btnOk                    confirms an exercise purchase
//   Canvas/Popups/Congratulations/Window/btnOk               after a group is completed
//   Canvas/Tutorial/TutWelcome/goTutWelcome/btnWelcome       first-start welcome
//   Canvas/Tutorial/TutWelcome/goTutSelectGender/Dialog/btnBoy, btnGirl, inputField, btnConfirm
//   Canvas/Tutorial/panelTutorial/btnUpgrateSpeed(Clone)     the guided step's copy of a control
#include <string>

#include "engine/GameObject.h"

namespace ironpulse {

class CustomerDialog;
class GameManager;
class TutorialManager;
class UIController;

namespace hud {

// What the game manager needs from the HUD: anchors, templates and effects.
struct GymHud {
    eng::GameObject* canvas = nullptr;
    UIController* uiController = nullptr;
    TutorialManager* tutorial = nullptr;
    CustomerDialog* customerDialog = nullptr;
    eng::GameObject* prMoney = nullptr;
    eng::GameObject* tfEffMoney = nullptr;
    eng::GameObject* tfTargetMoney = nullptr;
    eng::GameObject* prCoinBlast = nullptr;
    eng::GameObject* tfCoinBlast = nullptr;
    eng::GameObject* prTxtShow = nullptr;
    eng::GameObject* tfText = nullptr;
    eng::GameObject* fxTabSpeed = nullptr;
    eng::GameObject* effMoneyUI = nullptr;
    eng::GameObject* effMoney = nullptr;
    eng::GameObject* effUpgrate = nullptr;
    eng::GameObject* effMax = nullptr;
    eng::GameObject* effDiamondUI = nullptr;
};

// Builds the canvas into the scene being built. The tutorial's copies of the controls
// are placed over the controls as laid out here.
GymHud BuildGymHud();

// The world-space tap effect (a small burst of light where the finger lifted), as an
// inactive template under `parent`.
eng::GameObject* BuildTapEffectTemplate(eng::GameObject* parent);

}  // namespace hud
}  // namespace ironpulse
