/*
 * Assembles the gym from parts other builders return: the characters and room come first, then the
 * HUD, then the services, and last a GameManager filled from both sets. The builders hand back
 * structs of pointers, and this code is where the world and the interface get joined. The links
 * run both ways, so the HUD parts receive the manager only after it has been made.
 */
#include "gym/GameManager.h"
#include "gym/PlayerController.h"
#include "manage/ItemDatabase.h"
#include "scenes/AdScene.h"
#include "scenes/GymCharacters.h"
#include "scenes/Scenes.h"
#include "scenes/ServiceObjects.h"
#include "scenes/hud/GymHud.h"
#include "services/SoundController.h"
#include "ui/HudHelpers.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/ExerciseList.h"
#include "gym/CameraFraming.h"
#include "ui/ItemAds.h"
#include "ui/ResourceBars.h"
#include "ui/UIController.h"
#include "ui/UpgradePanel.h"

namespace ironpulse {

using namespace eng;

// The gym: the room and both clients from the character builder, the HUD with its
// tutorial and client choice, the game manager wired to both, the dialog queue and
// the sound player (made once; it outlives the scene).
void BuildGymScene(Scene& scene, const GameContext& context) {
    GymCharacters world = BuildGymCharacters(scene);
    AddCheckDevice(world.room, world.room->GetComponentInChildren<eng::Light>(true));

    hud::GymHud hud = hud::BuildGymHud();

    GameObject* queue = GameObject::Create("DialogQueue");
    // The queue asks this on every call, so the answer follows what is on screen then; either a
    // HUD dialog or the tutorial panel is enough to hold it.
    queue->AddComponent<OpenDialogSequentially>()->isHeld = [] {
        return hudcalls::HudDialogOnScreen() || hudcalls::TutorialPanelShowing();
    };

    // The loading scene normally makes the player. The check keeps each later gym build from
    // adding a second one.
    if (!SoundController::Instance) SoundController::Create(nullptr);
    EnsureAdManagers(context);
    EnsureRunServices(context);

    GameObject* templates3d = GameObject::Create("WorldTemplates");
    GameObject* tapEffect = hud::BuildTapEffectTemplate(templates3d);

    GameObject* managerObject = GameObject::Create("GameManager");
    auto* gm = managerObject->AddComponent<GameManager>();
    gm->uIController = hud.uiController;
    gm->playerController = world.playerController;
    gm->itemDatabase = world.itemDatabase;
    gm->charBoy = world.charBoy;
    gm->charGirl = world.charGirl;
    gm->prMoney = hud.prMoney;
    gm->tfEffMoney = hud.tfEffMoney;
    gm->tfTargetMoney = hud.tfTargetMoney;
    gm->prCoinBlast = hud.prCoinBlast;
    gm->tfCoinBlast = hud.tfCoinBlast;
    gm->prEffTabScreen = tapEffect;
    gm->tfRotateCam = world.tfRotateCam;
    gm->prTxtShow = hud.prTxtShow;
    gm->tfText = hud.tfText;
    gm->fxTabSpeed = hud.fxTabSpeed;
    gm->effMoneyUI = hud.effMoneyUI;
    gm->effMoney = hud.effMoney;
    gm->effUpgrate = hud.effUpgrate;
    gm->effMax = hud.effMax;
    gm->effDiamondUI = hud.effDiamondUI;

    gm->devControls = context.devControls;

    UIController* ui = hud.uiController;
    // The HUD was built before the manager existed, so its panels get their pointer here. Each
    // panel holds its own, and a new panel that needs the manager must be added to this list.
    ui->gameManager = gm;
    ui->upgradePanel->gameManager = gm;
    ui->exerciseList->gameManager = gm;
    ui->resourceBars->gameManager = gm;
    ui->itemAds->gameManager = gm;
    // A rig without CameraFraming is accepted, and the item button is then not registered with it.
    if (auto* framing = world.cameraRig->GetComponent<CameraFraming>())
        framing->keepBelow.emplace_back(ui->itemAds->uiUseItem.get());
    ui->devControls = context.devControls;
    // The flag is applied both ways, so the buttons are also hidden when developer controls are
    // off.
    if (GameObject* dev = hud.canvas->Find("HUD/DevSpeed")) dev->SetActive(context.devControls);
}

}  // namespace ironpulse
