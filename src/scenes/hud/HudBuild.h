#pragma once
// The builders of the gym HUD, one per panel, and what they hand each other while the
// canvas is made. A new panel or dialog is one more builder here (its own .cpp under
// src/scenes/hud, named after the panel), one call in BuildGymHud, and the controller
// pair it wires in src/ui.
#include "engine/GameObject.h"
#include "scenes/hud/GymHud.h"

namespace ironpulse {
class GymManagement;
class ClientPortrait;
class PortraitStudio;
}

namespace ironpulse::hud {

struct HudBuild {
    GymHud hud;                        // what the game manager receives
    UIController* ui = nullptr;        // the HUD's public face, on the HUD root
    eng::GameObject* canvas = nullptr;
    eng::GameObject* hudRoot = nullptr;    // the sliding HUD
    eng::GameObject* templates = nullptr;  // inactive: copied, never shown
    eng::GameObject* popups = nullptr;     // dialogs over the HUD
    eng::GameObject* effects = nullptr;    // flying coins, notices, bursts
    // Controls the tutorial lays its copies over.
    eng::GameObject* speedButton = nullptr;
    eng::GameObject* weightButton = nullptr;
    eng::GameObject* dayButton = nullptr;
    eng::GameObject* waterButton = nullptr;
    eng::GameObject* staminaButton = nullptr;
    eng::GameObject* achievementButton = nullptr;
    eng::GameObject* fightButton = nullptr;
    eng::GameObject* storeButton = nullptr;
    eng::GameObject* dailyButton = nullptr;
    GymManagement* gymManagement = nullptr;  // the achievement and daily dialogs
    PortraitStudio* portraits = nullptr;     // the clients' 3D portraits (after BuildWeightProgress)
};
// A client's portrait in `portrait`'s rect: a light disc and, over it, the 3D client (head and
// shoulders) of `who` (0 the boy, 1 the girl; the tutorial sets the speaker on its bubbles).
ClientPortrait* AddClientPortrait(HudBuild& b, eng::GameObject* portrait, int who);

void BuildTopBar(HudBuild& b);         // coin and diamond counters, settings
void BuildResourceBars(HudBuild& b);   // water, stamina, day
void BuildNavButtons(HudBuild& b);     // shop, stats, client, goals, fight, coins for a video
void BuildClientButtonPortrait(HudBuild& b);  // the client on the client button (after BuildWeightProgress)
void HideButtonsWithoutDialogs(HudBuild& b);  // after every dialog is built
void BuildDevControls(HudBuild& b);    // time-scale buttons (shown with --dev only)
void BuildUpgradePanel(HudBuild& b);   // speed and weight upgrades
void BuildExerciseList(HudBuild& b);   // the paging exercise groups and their templates
void BuildEffects(HudBuild& b);        // flying coins, notices, effects and their templates
void BuildPopupEffects(HudBuild& b);  // the confetti and the click burst over the dialogs
void BuildCongratulations(HudBuild& b);
void BuildNewExerciseDialog(HudBuild& b);
void BuildOfflineEarning(HudBuild& b);  // coins for the time away
void BuildQuit(HudBuild& b);            // the back key asks before quitting
void BuildSettings(HudBuild& b);        // music, sound, vibration
void BuildTutorial(HudBuild& b);       // guided steps and the first-start welcome
void BuildStaminaPopup(HudBuild& b);
void BuildWaterPopup(HudBuild& b);
void BuildItemPopup(HudBuild& b);      // a fly-in item's offer and the day's collect
void BuildDiamondOffer(HudBuild& b);
void BuildBodyScore(HudBuild& b);      // the statistics screen
void BuildWeightButton(HudBuild& b);   // the weight readout in the right column
void BuildWeightProgress(HudBuild& b); // the weight gallery and its milestone rewards
void BuildFlyInItems(HudBuild& b);     // the fly-in items, their path and the boost countdown
void BuildShop(HudBuild& b);        // decorations and accessories (the HUD's shop button)
void BuildStore(HudBuild& b);       // the rooms' carousel and accessories (opened from the shop)
void BuildFightPopup(HudBuild& b);     // the match popup and its intro
void BuildCustomerDialog(HudBuild& b, eng::GameObject* welcomePanel);  // the client choice
void BuildAchievements(HudBuild& b);   // the achievement dialog, its rows and the goals badge
void BuildDailyCalendar(HudBuild& b);  // the five-slot daily calendar (after BuildAchievements)

}  // namespace ironpulse::hud
