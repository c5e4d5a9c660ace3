#include "scenes/hud/HudBuild.h"

#include "engine/Animator.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/ResourceBars.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

void BuildResourceBars(HudBuild& b) {
    GameObject* row = MakeRect("Resources", b.hudRoot, kTop, {1048, 96}, {0, -172});
    auto* bars = row->AddComponent<ResourceBars>();
    b.ui->resourceBars = bars;

    // Water: the drops left, and buying more with coins.
    GameObject* water = MakeRect("Water", row, {0, 0.5f}, {404, 96}, {0, 0});
    AddImage(water, kPanel, "pill");
    // The drop opens the water popup, as the bolt opens the stamina popup.
    GameObject* ask = MakeRect("btnAdsWater", water, {0, 0.5f}, {92, 92}, {-6, 0});
    AddImage(ask, Hex(0xFFFFFF, 0.001f));
    Press(ask, [] { if (Ui()) Ui()->btnAdsWaterClick(); });
    GameObject* drop = MakeRect("iconWater", ask, kCenter, {92, 92}, {0, 0});
    AddImage(drop, Color::white(), "icon_water")->raycastTarget = false;
    bars->iconWater = Pops(drop);
    bars->iconWaterBottles = drop;
    GameObject* adsWater = MakeRect("iconAdsWater", ask, kCenter, {84, 84}, {0, 0});
    Skinned(adsWater, look::kVideo)->raycastTarget = false;
    adsWater->SetActive(false);
    bars->iconAdsWater = adsWater;
    bars->imgFillWater = FillBar(water, "imgFillWater", {0, 0.5f}, {150, 34}, {92, 0}, Hex(0x35B6FF));
    GameObject* buy = MakeRect("btnBuyWater", water, {1, 0.5f}, {150, 78}, {-10, 0});
    bars->imgBuyWater = Skinned(buy, look::kWaterBuy);
    bars->spBuyWater = look::kWaterBuy;
    bars->spLockBuyWater = look::kWaterLock;
    Press(buy, [] { if (Ui()) Ui()->btnBuyWaterClick(); });
    Picture(buy, "Coin", "icon_coin", {0, 0.5f}, {40, 40}, {10, 0});
    bars->txtCostWater = Label(buy, "txtCostWater", "0", 32, kCenter, {100, 60}, {20, 0});
    bars->txtCostWater->gameObject()->AddComponent<FitWidth>()->maxFont = 32;
    // Calls for attention while the water runs low.
    bars->animBuyWater = buy->AddComponent<Animator>();
    buy->AddComponent<AnimatorWobble>()->whileBool = "show";
    bars->particleWarter = Sparkle(water, "particleWarter", {0, 0.5f}, {40, 0}, Hex(0x35B6FF), 16, 240);
    b.waterButton = buy;

    // Stamina: spent by taps, refilling by itself.
    GameObject* stamina = MakeRect("Stamina", row, {0, 0.5f}, {300, 96}, {418, 0});
    AddImage(stamina, kPanel, "pill");
    GameObject* bolt = MakeRect("btnStamina", stamina, {0, 0.5f}, {92, 92}, {-6, 0});
    AddImage(bolt, Hex(0xFFFFFF, 0.001f));
    Press(bolt, [] { if (Ui()) Ui()->btnAdsStaminaClick(); });
    GameObject* boltIcon = MakeRect("iconStamina", bolt, kCenter, {92, 92}, {0, 0});
    AddImage(boltIcon, Color::white(), "icon_stamina")->raycastTarget = false;
    bars->iconStamina = boltIcon;
    GameObject* adsStamina = MakeRect("iconAdsStamina", bolt, kCenter, {84, 84}, {0, 0});
    Skinned(adsStamina, look::kVideo)->raycastTarget = false;
    adsStamina->AddComponent<Animator>()->SetEnabled(false);
    adsStamina->AddComponent<AnimatorWobble>();
    adsStamina->SetActive(false);
    bars->iconAdsStamina = adsStamina;
    bars->imgFillStamina = FillBar(stamina, "imgFillStamina", {0, 0.5f}, {184, 34}, {96, 0}, Hex(0xFFC531));
    bars->fxStamina = Sparkle(stamina, "fxStamina", {0, 0.5f}, {40, 0}, Hex(0xFFC531), 16, 240);
    b.staminaButton = bolt;

    // The day: fills while training; full days are collected.
    GameObject* day = MakeRect("Day", row, {1, 0.5f}, {316, 96}, {0, 0});
    AddImage(day, kPanel, "pill");
    Picture(day, "iconDay", "icon_day", {0, 0.5f}, {92, 92}, {-6, 0});
    bars->txtDayGame = Label(day, "txtDayGame", "DAY 1", 30, {0, 0.5f}, {200, 36}, {96, 16}, Color::white(), true,
                           TextAnchor::MiddleLeft);
    bars->imgFillDay = FillBar(day, "imgFillDay", {0, 0.5f}, {196, 24}, {96, -20}, Hex(0xFF7A45), 0);
    // A full day's collect button takes the place of the label and the bar, inside the
    // pill: below it, it would run into the buttons under the bars.
    GameObject* collect = MakeRect("objRecice", day, {1, 0.5f}, {212, 80}, {-8, 0});
    AddImage(collect, Hex(0x3DBE55), "roundrect", 24);
    Press(collect, [] { if (Ui()) Ui()->btnReceiveDayGameClick(); });
    Label(collect, "Text", "COLLECT", 36, kCenter, {190, 70}, {0, 0});
    UIAnimations* pulse = Pops(collect);
    pulse->isScalingUpAndDown = true;
    pulse->scaleOffset = 0.93f;  // a gentle pulse that stays inside the pill
    collect->SetActive(false);
    bars->objRecice = collect;
    b.dayButton = collect;
}

}  // namespace ironpulse::hud
