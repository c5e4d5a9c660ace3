#include "scenes/hud/GymHud.h"

#include "core/UIAnimationHost.h"
#include "engine/Animator.h"
#include "engine/UI.h"
#include "scenes/hud/HudBuild.h"
#include "scenes/hud/HudKit.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/ExerciseList.h"
#include "ui/HudBadges.h"
#include "ui/ItemAds.h"
#include "ui/ResourceBars.h"
#include "ui/UIController.h"
#include "ui/UpgradePanel.h"
#include "widgets/FadeEffect.h"
#include "widgets/UIMainAnimController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

// ---- The canvas ------------------------------------------------------------------------------

GymHud BuildGymHud() {
    HudBuild b;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    b.hud.canvas = canvas;
    b.canvas = canvas;
    canvas->AddComponent<UIAnimationHost>();  // panels carrying a UIAnimation show and hide through it

    b.templates = Stretch("Templates", canvas);
    b.templates->SetActive(false);

    b.hudRoot = Stretch("HUD", canvas);
    b.ui = b.hudRoot->AddComponent<UIController>();
    b.hud.uiController = b.ui;
    b.ui->animMainUI = b.hudRoot->AddComponent<Animator>();

    BuildTopBar(b);
    BuildResourceBars(b);
    BuildNavButtons(b);
    BuildWeightButton(b);
    BuildDevControls(b);
    BuildUpgradePanel(b);
    BuildExerciseList(b);
    BuildFlyInItems(b);

    b.hudRoot->AddComponent<UIMainAnimController>();
    auto* slide = b.hudRoot->AddComponent<MainUiSlide>();
    slide->animator = b.ui->animMainUI;
    slide->fromTop = {canvas->Find("HUD/TopBar"), canvas->Find("HUD/Resources")};
    slide->fromLeft = {canvas->Find("HUD/LeftNav"), canvas->Find("HUD/GoalsNav")};
    slide->fromRight = {canvas->Find("HUD/RightNav")};
    slide->fromBottom = {canvas->Find("HUD/UpgradePanel"), canvas->Find("HUD/ExerciseList")};

    BuildEffects(b);

    b.popups = Stretch("Popups", canvas);
    BuildCongratulations(b);
    BuildNewExerciseDialog(b);
    BuildSettings(b);
    BuildOfflineEarning(b);
    BuildStaminaPopup(b);
    BuildWaterPopup(b);
    BuildItemPopup(b);
    BuildDiamondOffer(b);
    BuildBodyScore(b);
    BuildWeightProgress(b);
    BuildClientButtonPortrait(b);
    BuildAchievements(b);
    BuildDailyCalendar(b);
    BuildShop(b);
    BuildStore(b);
    BuildFightPopup(b);
    BuildPopupEffects(b);
    BuildTutorial(b);
    // The back key may ask at any moment: its question sits over a guided step too.
    b.popups = Stretch("TopPopups", canvas);
    BuildQuit(b);
    HideButtonsWithoutDialogs(b);
    // Floating messages ("Not enough diamonds", "No video available") often answer a press in a
    // dialog: they show over every dialog, not under it.
    b.hud.tfText->SetParent(Stretch("Notices", canvas), false);
    // The gym comes up out of black, and goes into it before a reload; never in a tap's way.
    GameObject* fade = Stretch("panelFadeEffect", canvas);
    AddImage(fade, Hex(0x000000))->raycastTarget = false;
    fade->AddComponent<FadeEffect>();
    b.ui->panelFadeEffect = fade;

    // Templates draw last in the tree but never show: keep them first so paths stay short.
    b.templates->SetAsFirstSibling();
    return b.hud;
}

}  // namespace ironpulse::hud
