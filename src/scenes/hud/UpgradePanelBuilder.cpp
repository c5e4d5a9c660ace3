/*
 * Builds the panel with the speed and weight upgrade cards and gives the UpgradePanel component
 * pointers to the parts that change. BuildUpgradePanel creates the component first, because
 * BuildUpgradeCard writes into it on each of its two calls. Each card also leaves its buy button
 * in b.speedButton or b.weightButton; BuildTutorial copies those, so it has to run later or it
 * gets no copy.
 */
#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/UIController.h"
#include "ui/UpgradePanel.h"
#include "widgets/UIAnimations.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

// One upgrade card: icon, title, level, progress in steps of five, and the buy button.
namespace {

// Fills either the Speed or the Weight members of ui, depending on the flag. An assignment of the
// form (speed ? x : y) = value writes to the chosen member itself, so a new part needs a member of
// the same type for both cards.
void BuildUpgradeCard(HudBuild& b, UpgradePanel* ui, GameObject* panel, bool speed) {
    const Color accent = speed ? Hex(0xFFB02E) : Hex(0x4FC3FF);
    // The cards sit at opposite ends of the panel: two of 512 in 1044 leave a gap of 20.
    GameObject* card = MakeRect(speed ? "Speed" : "Weight", panel, {speed ? 0.f : 1.f, 0.5f}, {512, 250}, {0, 0});
    AddImage(card, kPanel, "roundrect", 34);

    GameObject* badge = MakeRect("Badge", card, kTopLeft, {92, 92}, {18, -14});
    AddImage(badge, accent, "circle")->raycastTarget = false;
    GameObject* icon = MakeRect(speed ? "iconSpeed" : "iconWeight", badge, kCenter, {70, 70}, {0, 0});
    Skinned(icon, speed ? look::kSpeed : look::kDumbbell)->raycastTarget = false;
    UIAnimations* iconPop = Pops(icon);
    (speed ? ui->iconSpeed : ui->iconWeight) = iconPop;

    // Title and level share the top row; "Level Max" is the widest level text, so each keeps to its half.
    Label(card, "Title", speed ? "SPEED" : "WEIGHT", 40, kTopLeft, {170, 50}, {124, -18}, Color::white(), true,
          TextAnchor::MiddleLeft);
    // On the 512 wide card the title spans 124 to 294 and the level 320 to 490, so 26 units stay
    // free between them.
    Text* level = Label(card, speed ? "txtLvSpeed" : "txtLvWeight", "Level 1", 30, kTopRight, {170, 50}, {-22, -18},
                        accent, true, TextAnchor::MiddleRight);
    (speed ? ui->txtLvSpeed : ui->txtLvWeight) = level;
    Image* fill = FillBar(card, speed ? "imgFillSpeed" : "imgFillWeight", kTopLeft, {360, 30}, {126, -70}, accent, 0.2f);
    (speed ? ui->imgFillSpeed : ui->imgFillWeight) = fill;
    // Five notches: the bar fills one step per level and is full every fifth level.
    for (int i = 1; i < 5; ++i) {
        // Notches hang on the fill's parent, so their anchors count along the whole bar and not
        // the filled part: 72, 144, 216 and 288 of 360.
        GameObject* notch = MakeRect("Notch", fill->gameObject()->parent(), {0.2f * static_cast<float>(i), 0.5f}, {4, 22}, {0, 0});
        AddImage(notch, Hex(0x000000, 0.35f))->raycastTarget = false;
    }

    // The caption, price, arrow and sparkle below are children of this button, so the tutorial's
    // copy of it brings them along.
    GameObject* btn = MakeRect(speed ? "btnUpgrateSpeed" : "btnUpgrateWeight", card, kBottom, {476, 112}, {0, 16});
    Image* btnImg = Skinned(btn, look::kBtnUpgrade);
    // Each lambda has its own type; wrapping both in std::function gives the two branches one
    // common type.
    Button* button = Press(btn, speed ? std::function<void()>([] { if (Ui()) Ui()->btnSpeedUpdate(); })
                                      : std::function<void()>([] { if (Ui()) Ui()->btnWeightUpdate(); }));
    (speed ? ui->imgBtnUpgrateSpeed : ui->imgBtnUpgrateWeight) = btnImg;
    (speed ? ui->btnUpgrateSpeed : ui->btnUpgrateWeight) = button;

    // This group and the MAX group below cover the same 476 by 112 area, so they would overlap if
    // both were active. The card starts with the price showing.
    GameObject* show = MakeRect(speed ? "showUpgrateSpeed" : "showUpgrateWeight", btn, kCenter, {476, 112}, {0, 0});
    Label(show, "Upgrade", "UPGRADE", 30, {0, 0.5f}, {170, 50}, {22, 0}, Color::white(), true, TextAnchor::MiddleLeft);
    Picture(show, "Coin", "icon_coin", {0, 0.5f}, {56, 56}, {196, 0});
    // The price ends before the arrow; a long one gets a smaller font.
    Text* cost = Label(show, speed ? "txtCostSpeed" : "txtCostWeight", "0", 44, {0, 0.5f}, {144, 60}, {254, 0},
                       Color::white(), true, TextAnchor::MiddleLeft);
    // The price box ends at 254 + 144 = 398 and the arrow starts at 476 - 14 - 56 = 406, so the
    // text must shrink rather than grow past its box.
    cost->gameObject()->AddComponent<FitWidth>()->maxFont = 44;
    (speed ? ui->txtCostSpeed : ui->txtCostWeight) = cost;
    (speed ? ui->showUpgrateSpeed : ui->showUpgrateWeight) = show;

    GameObject* max = MakeRect(speed ? "maxUpgrateSpeed" : "maxUpgrateWeight", btn, kCenter, {476, 112}, {0, 0});
    Picture(max, "Star", "icon_star", kCenter, {60, 60}, {-90, 0});
    Label(max, "Text", "MAX", 52, kCenter, {200, 70}, {20, 0}, Color::white());
    max->SetActive(false);
    (speed ? ui->maxUpgrateSpeed : ui->maxUpgrateWeight) = max;

    GameObject* arrow = MakeRect(speed ? "iconRowUpgrateSpeed" : "iconRowUpgrateWeight", btn, {1, 0.5f}, {56, 64}, {-14, 8});
    AddImage(arrow, Color::white(), "icon_arrow")->raycastTarget = false;
    arrow->AddComponent<UIAnimations>()->isMovingUpAndDownAtStart = true;
    // Hidden at the start; UpgradePanel gets the pointer to show it.
    arrow->SetActive(false);
    (speed ? ui->iconRowUpgrateSpeed : ui->iconRowUpgrateWeight) = arrow;

    ParticleSystem* fx = Sparkle(btn, speed ? "particleBtnSpeed" : "particleBtnWeight", kCenter, {0, 20}, kGold, 22, 380);
    (speed ? ui->particleBtnSpeed : ui->particleBtnWeight) = fx;

    (speed ? b.speedButton : b.weightButton) = btn;
}

}  // namespace

void BuildUpgradePanel(HudBuild& b) {
    GameObject* panel = MakeRect("UpgradePanel", b.hudRoot, kBottom, {1044, 250}, {0, 448});
    auto* upgrades = panel->AddComponent<UpgradePanel>();
    b.ui->upgradePanel = upgrades;
    BuildUpgradeCard(b, upgrades, panel, true);
    BuildUpgradeCard(b, upgrades, panel, false);
    // One set of button sprites serves both cards; the first is the skin the buttons were already
    // built with.
    upgrades->spBtnUpgrate = look::kBtnUpgrade;
    upgrades->spBtnLock = look::kBtnLock;
    upgrades->spBtnMax = look::kBtnMax;
}

}  // namespace ironpulse::hud
