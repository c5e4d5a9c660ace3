/*
 * Builds the statistics popup with two pages laid over the same area, one of muscle gauges and one
 * of weight gauges. MakeGauge and Big create the widgets with empty values, and the builder stores
 * their pointers in the BodyScoreDialog component, through which they can be filled later. The
 * finished root goes to the UI controller, where the close button looks it up when pressed.
 */
#include "scenes/hud/HudBuild.h"

#include <string>

#include "scenes/hud/HudKit.h"
#include "scenes/hud/OfferKit.h"
#include "ui/BodyScoreDialog.h"
#include "ui/UIController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

// Handles to the parts of a dial that change after building. `level` stays null when the gauge is
// made without a level line.
struct Gauge {
    Text* value = nullptr;
    Text* level = nullptr;
    GameObject* needle = nullptr;
};

// A round dial with a needle turning about its centre, its caption, value and level name.
Gauge MakeGauge(GameObject* panel, const std::string& name, const std::string& caption, Vector2 pos, Color tint,
                bool withLevel) {
    Gauge g;
    GameObject* root = MakeRect(name, panel, kTop, {250, 330}, pos);
    GameObject* dial = MakeRect("Dial", root, kTop, {200, 200}, {0, 0});
    AddImage(dial, Hex(0x1A1F3D), "circle")->raycastTarget = false;
    GameObject* ring = MakeStretched("Ring", dial, 10);
    AddImage(ring, tint, "ring")->raycastTarget = false;
    // The needle itself has no image; it is a pivot at the dial's centre. The 80-high hand hangs
    // from it, raised by 40, so its lower end meets the centre (40 - 80 / 2 = 0) and turning the
    // needle swings the hand.
    g.needle = MakeRect("Needle", dial, kCenter, {10, 10}, {0, 0});
    GameObject* hand = MakeRect("Hand", g.needle, kCenter, {12, 80}, {0, 40});
    AddImage(hand, Hex(0xFFFFFF), "roundrect", 6)->raycastTarget = false;
    GameObject* hub = MakeRect("Hub", dial, kCenter, {34, 34}, {0, 0});
    AddImage(hub, kOrange, "circle")->raycastTarget = false;
    // The texts stack below the 200-high dial, and the level line ends at 290 + 40 = 330, the full
    // height of the root.
    Label(root, "Caption", caption, 30, kTop, {250, 40}, {0, -205}, kInk, true, TextAnchor::MiddleCenter, false);
    g.value = Label(root, "Value", "", 40, kTop, {250, 50}, {0, -245}, tint);
    if (withLevel) g.level = Label(root, "Level", "", 28, kTop, {250, 40}, {0, -290}, kInk, true, TextAnchor::MiddleCenter, false);
    return g;
}

// The box is 16 taller than the font size. The score at 96 is thus 112 high and ends at 230 + 112
// = 342, just above the next line at 350.
Text* Big(GameObject* panel, const std::string& name, Vector2 pos, int size, Color color) {
    return Label(panel, name, "", size, kTop, {760, size + 16.f}, pos, color);
}

}  // namespace

// The statistics screen: the boy's muscle gauges or the girl's weight gauges.
void BuildBodyScore(HudBuild& b) {
    GameObject* window = DialogWindow(b.popups, "PanelBodyScore", {940, 880});  // ends a margin below the gauges
    // The component and the controller's pointer both use the window's parent, so hiding that
    // object takes the whole dialog with it.
    GameObject* root = window->parent();
    auto* dialog = root->AddComponent<BodyScoreDialog>();
    DialogTitle(window, "BODY SCORE");
    // The lambda captures nothing and reads the panel at press time, which is why it can be set up
    // before the panel is assigned at the end.
    CloseButton(window, [] { if (Ui()) Ui()->btnCloseClick(Ui()->panelBGBodyScore.get()); });

    GameObject* boy = MakeStretched("objStatisBoy", window);
    dialog->objStatisBoy = boy;
    dialog->textBoyName = Big(boy, "textBoyName", {0, -120}, 48, kNavy);
    Label(boy, "Caption", "MUSCLE SCORE", 32, kTop, {760, 40}, {0, -185}, kInk, true, TextAnchor::MiddleCenter, false);
    dialog->txtBodyScoreMg = Big(boy, "txtBodyScoreMg", {0, -230}, 96, kOrange);
    dialog->txtLbsMg = Big(boy, "txtLbsMg", {0, -350}, 44, kNavy);
    // Gauges are 250 wide and 300 apart, leaving gaps of 50 and spanning 850 of the window's 940.
    const Gauge chest = MakeGauge(boy, "Chest", "CHEST & ABS", {-300, -440}, kRed, true);
    const Gauge legs = MakeGauge(boy, "Legs", "LEGS", {0, -440}, kGreen, true);
    const Gauge arms = MakeGauge(boy, "Arms", "ARMS", {300, -440}, Hex(0x3FA7F5), true);
    dialog->txtChest = chest.value;
    dialog->textChestLevel = chest.level;
    dialog->kimChest = chest.needle;
    dialog->txtLegs = legs.value;
    dialog->textLegLevel = legs.level;
    dialog->kimLegs = legs.needle;
    dialog->txtArms = arms.value;
    dialog->textArmLevel = arms.level;
    dialog->kimArms = arms.needle;

    GameObject* girl = MakeStretched("objStatisGirl", window);
    dialog->objStatisGirl = girl;
    dialog->textGirlName = Big(girl, "textGirlName", {0, -120}, 48, kNavy);
    Label(girl, "Caption", "BODY SCORE", 32, kTop, {760, 40}, {0, -185}, kInk, true, TextAnchor::MiddleCenter, false);
    dialog->txtBodyScoreLw = Big(girl, "txtBodyScoreLw", {0, -230}, 96, kOrange);
    dialog->txtLbsLw = Big(girl, "txtLbsLw", {0, -350}, 44, kNavy);
    // These sit where the boy's gauges do and have no level line, so only value and needle are
    // passed on.
    const Gauge bmi = MakeGauge(girl, "Bmi", "BMI", {-300, -440}, kRed, false);
    const Gauge fat = MakeGauge(girl, "Bodyfat", "BODY FAT", {0, -440}, kGreen, false);
    const Gauge visceral = MakeGauge(girl, "Visceralfat", "VISCERAL FAT", {300, -440}, Hex(0x3FA7F5), false);
    dialog->txtBmi = bmi.value;
    dialog->kimBmi = bmi.needle;
    dialog->txtBodyfat = fat.value;
    dialog->kimBodyfat = fat.needle;
    dialog->txtVisceralfat = visceral.value;
    dialog->kimVisceralfat = visceral.needle;
    // Both pages fill the same window, so one must start hidden or they would show through each
    // other.
    girl->SetActive(false);

    b.ui->panelBGBodyScore = root;
}

}  // namespace ironpulse::hud
