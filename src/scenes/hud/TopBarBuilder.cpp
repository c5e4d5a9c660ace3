#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudArt.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

void BuildTopBar(HudBuild& b) {
    UIController* ui = b.ui;
    GameObject* bar = MakeRect("TopBar", b.hudRoot, kTop, {1080, 130}, {0, -26});

    GameObject* money = MakeRect("MoneyBar", bar, {0, 0.5f}, {400, 88}, {74, 0});
    AddImage(money, Hex(0x000000, 0.5f), "pill");
    GameObject* coin = MakeRect("IconMoney", money, {0, 0.5f}, {116, 116}, {-52, 0});
    AddImage(coin, Color::white(), "icon_coin")->raycastTarget = false;
    ui->uIAnimationsIconMoney = Pops(coin);
    ui->txtMoney = Label(money, "txtMoney", "0", 54, kCenter, {300, 80}, {26, 0});
    Pops(ui->txtMoney->gameObject());
    b.hud.tfTargetMoney = coin;
    b.hud.effMoneyUI = Sparkle(coin, "effMoneyUI", kCenter, {0, 0}, kGold, 14, 220)->gameObject();

    GameObject* dia = MakeRect("DiamondBar", bar, {0, 0.5f}, {290, 88}, {560, 0});
    AddImage(dia, Hex(0x000000, 0.5f), "pill");
    GameObject* gem = MakeRect("IconDiamond", dia, {0, 0.5f}, {104, 104}, {-44, 0});
    AddImage(gem, Color::white(), "icon_diamond")->raycastTarget = false;
    ui->uIAnimationsIconDiamond = Pops(gem);
    ui->txtDiamond = Label(dia, "txtDiamond", "0", 50, kCenter, {180, 80}, {0, 0});
    Pops(ui->txtDiamond->gameObject());
    b.hud.effDiamondUI = Sparkle(gem, "effDiamondUI", kCenter, {0, 0}, Hex(0x7FE7FF), 12, 200)->gameObject();
    GameObject* plus = MakeRect("btnAddDiamond", dia, {1, 0.5f}, {70, 70}, {-10, 0});
    AddImage(plus, Hex(0x3DBE55), "circle");
    Press(plus, [] { if (Ui()) Ui()->OnClickButtonDiamond(); });
    Label(plus, "Plus", "+", 54, kCenter, {70, 70}, {0, 3});

    RoundButton("btnSetting", bar, {1, 0.5f}, {104, 104}, {-28, 0}, Hex(0x2E3770), "icon_settings", "",
                [] { if (Ui()) Ui()->btnSettingClick(); });
}

}  // namespace ironpulse::hud
