/*
 * Builds the top strip of the HUD: a coin counter, a diamond counter with an add button, and the
 * settings button. CounterPill makes the shared look and returns its parts, which BuildTopBar then
 * hands to the UIController and to b.hud so that amounts and effects can reach them. Both b.ui and
 * b.hudRoot must be set beforehand, as they are used unchecked.
 */
#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

struct Counter {
    GameObject* pill;
    GameObject* icon;
    Text* label;
};

// A counter: an opaque pill (so nothing of the room shows through it) with its icon
// overlapping the left end and the amount centred in the rest.
Counter CounterPill(GameObject* bar, const std::string& name, const std::string& iconSprite, const std::string& labelName,
                    float x, float width, float iconSize, int fontSize, float labelWidth) {
    GameObject* pill = MakeRect(name, bar, {0, 0.5f}, {width, 88}, {x, 0});
    AddImage(pill, Hex(0x141936, 0.96f), "pill");
    // Only the exact name "MoneyBar" gives IconMoney; any other pill name gives IconDiamond. The
    // icon hangs 45% outside the pill: 52.2 of the coin's 116 units.
    GameObject* icon = MakeRect(name == "MoneyBar" ? "IconMoney" : "IconDiamond", pill, {0, 0.5f}, {iconSize, iconSize},
                                {-iconSize * 0.45f, 0});
    AddImage(icon, Color::white(), iconSprite)->raycastTarget = false;
    // Starts 8 units past the icon's inner end: for coins 0.55 * 116 + 8 = 71.8, so 290 of width
    // ends at 361.8, inside the 370 pill.
    Text* label = Label(pill, labelName, "0", fontSize, {0, 0.5f}, {labelWidth, 80}, {iconSize * 0.55f + 8, 0});
    label->gameObject()->AddComponent<FitWidth>()->maxFont = fontSize;
    Pops(label->gameObject());
    return {pill, icon, label};
}

}  // namespace

void BuildTopBar(HudBuild& b) {
    UIController* ui = b.ui;
    GameObject* bar = MakeRect("TopBar", b.hudRoot, kTop, {1080, 130}, {0, -26});

    // Coins, then diamonds with room between them, then the settings.
    const Counter coins = CounterPill(bar, "MoneyBar", "icon_coin", "txtMoney", 70, 370, 116, 54, 290);
    ui->txtMoney = coins.label;
    ui->uIAnimationsIconMoney = Pops(coins.icon);
    b.hud.tfTargetMoney = coins.icon;
    b.hud.effMoneyUI = Sparkle(coins.icon, "effMoneyUI", kCenter, {0, 0}, kGold, 14, 220)->gameObject();

    // The label is only 146 wide to leave room for the plus button: it ends at 65.2 + 146 = 211.2,
    // and the button starts at 300 - 10 - 70 = 220.
    const Counter gems = CounterPill(bar, "DiamondBar", "icon_diamond", "txtDiamond", 560, 300, 104, 50, 146);
    ui->txtDiamond = gems.label;
    ui->uIAnimationsIconDiamond = Pops(gems.icon);
    b.hud.effDiamondUI = Sparkle(gems.icon, "effDiamondUI", kCenter, {0, 0}, Hex(0x7FE7FF), 12, 200)->gameObject();
    GameObject* plus = MakeRect("btnAddDiamond", gems.pill, {1, 0.5f}, {70, 70}, {-10, 0});
    AddImage(plus, kGreen, "circle");
    // The controller is looked up at press time, so a press without one does nothing.
    Press(plus, [] { if (Ui()) Ui()->OnClickButtonDiamond(); });
    Label(plus, "Plus", "+", 54, kCenter, {70, 70}, {0, 3});

    RoundButton("btnSetting", bar, {1, 0.5f}, {104, 104}, {-28, 0}, kNavy, "icon_settings", "",
                [] { if (Ui()) Ui()->btnSettingClick(); });
}

}  // namespace ironpulse::hud
