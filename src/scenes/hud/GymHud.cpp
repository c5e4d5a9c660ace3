#include "scenes/hud/GymHud.h"

#include <algorithm>
#include <functional>

#include "engine/Animator.h"
#include "engine/Particles.h"
#include "engine/ScrollSnap.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/GroupExercise.h"
#include "gym/ItemExercise.h"
#include "gym/NewExerciseDialog.h"
#include "manage/CustomerDialog.h"
#include "scenes/UiBuilder.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"
#include "widgets/ButtonController.h"
#include "widgets/UIAnimations.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

// ---- Palette ---------------------------------------------------------------------------------

Color Hex(unsigned v, float a = 1) { return Color::Hex(v, a); }
const Color kPanel = Hex(0x1A1F3D, 0.88f);
const Color kPanelRim = Hex(0x2E3770);
const Color kTrough = Hex(0x0C1027, 0.9f);
const Color kOrange = Hex(0xFF9A1F);
const Color kGold = Hex(0xFFD23F);
const Color kInk = Hex(0x1E2233);

UIController* Ui() { return UIController::Instance.get(); }
TutorialManager* Tut() { return TutorialManager::Instance.get(); }

// ---- Small builders --------------------------------------------------------------------------

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
            Vector2 rectSize, Vector2 pos, Color color = Color::white(), bool bold = true,
            TextAnchor align = TextAnchor::MiddleCenter, bool outline = true) {
    GameObject* g = MakeRect(name, parent, anchor, rectSize, pos);
    Text* t = AddText(g, text, size, color, bold, align);
    t->outline = outline;
    t->outlineColor = Hex(0x12162C);
    return t;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 size,
               Vector2 pos, Color color = Color::white()) {
    GameObject* g = MakeRect(name, parent, anchor, size, pos);
    Image* img = AddImage(g, color, sprite);
    img->raycastTarget = false;
    img->preserveAspect = true;
    img->nativeSize = size;
    return img;
}

// An image whose sprite names one of the HUD's looks (see HudArt.h).
Image* Skinned(GameObject* g, const std::string& lookName, bool exerciseIcon = false) {
    Image* img = g->GetComponent<Image>();
    if (!img) img = AddImage(g, Color::white());
    img->sprite = lookName;
    auto* skin = g->AddComponent<HudSkin>();
    skin->host = img;
    skin->exerciseIcon = exerciseIcon;
    return img;
}

// A pressable control: swells while held, clicks, and calls `onClick` when released on it.
Button* Press(GameObject* g, std::function<void()> onClick) {
    auto* b = g->AddComponent<Button>();
    if (onClick) b->onClick.AddListener(std::move(onClick));
    g->AddComponent<ButtonController>();
    return b;
}

GameObject* RoundButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 pos,
                        Color face, const std::string& icon, const std::string& caption,
                        std::function<void()> onClick) {
    GameObject* g = MakeRect(name, parent, anchor, size, pos);
    AddImage(g, face, "roundrect", size.y * 0.3f);
    Press(g, std::move(onClick));
    if (!icon.empty()) {
        if (FindLook(icon)) {
            GameObject* ic = MakeRect("Icon", g, kCenter, size * 0.62f, {0, caption.empty() ? 0.f : 6.f});
            Skinned(ic, icon);
            ic->GetComponent<Image>()->raycastTarget = false;
        } else {
            Picture(g, "Icon", icon, kCenter, size * 0.66f, {0, caption.empty() ? 0.f : 6.f});
        }
    }
    if (!caption.empty()) Label(g, "Caption", caption, static_cast<int>(size.y * 0.2f), kBottom, {size.x + 40, 40}, {0, -22});
    return g;
}

GameObject* Stretch(const std::string& name, GameObject* parent, float margin = 0) {
    return MakeStretched(name, parent, margin);
}

// A fill bar: a dark trough and the bar inside it, filled from the left.
Image* FillBar(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos, Color color,
               float fill = 1) {
    GameObject* trough = MakeRect(name, parent, anchor, size, pos);
    AddImage(trough, kTrough, "pill")->raycastTarget = false;
    GameObject* fillObj = Stretch("Fill", trough, 5);
    Image* bar = AddImage(fillObj, color, "bar");
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->fillAmount = fill;
    bar->raycastTarget = false;
    return bar;
}

// A red dot with "!" that marks something new.
GameObject* NewBadge(GameObject* parent) {
    GameObject* g = MakeRect("iconNew", parent, kTopRight, {50, 50}, {10, 10});
    AddImage(g, Hex(0xFF3B4E), "circle")->raycastTarget = false;
    Label(g, "Mark", "!", 36, kCenter, {50, 50}, {0, 1});
    auto* pop = g->AddComponent<UIAnimations>();
    pop->isScalingUpAndDown = true;
    g->SetActive(false);
    return g;
}

UIAnimations* Pops(GameObject* g) { return g->AddComponent<UIAnimations>(); }

// ---- Particle looks --------------------------------------------------------------------------

ParticleSystem* Sparkle(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Color color,
                        int count = 18, float speed = 260) {
    GameObject* g = MakeRect(name, parent, anchor, {10, 10}, pos);
    auto* p = g->AddComponent<ParticleSystem>();
    p->burstCount = count;
    p->speedMin = speed * 0.4f;
    p->speedMax = speed;
    p->lifetimeMin = 0.35f;
    p->lifetimeMax = 0.7f;
    p->sizeMin = 10;
    p->sizeMax = 22;
    p->gravity = {0, -300, 0};
    p->drag = 1.5f;
    p->startColor = color;
    p->endColor = {color.r, color.g, color.b, 0};
    p->endSizeFactor = 0.3f;
    p->sprite = "icon_star";
    p->angularVelocityMax = 240;
    return p;
}

// ---- Sections --------------------------------------------------------------------------------

struct Built {
    GymHud hud;
    UIController* ui = nullptr;
    GameObject* hudRoot = nullptr;
    GameObject* templates = nullptr;
    // Controls the tutorial copies.
    GameObject* speedButton = nullptr;
    GameObject* weightButton = nullptr;
    GameObject* dayButton = nullptr;
    GameObject* waterButton = nullptr;
    GameObject* staminaButton = nullptr;
    GameObject* achievementButton = nullptr;
    GameObject* fightButton = nullptr;
};

void BuildTopBar(Built& b) {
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

void BuildResources(Built& b) {
    UIController* ui = b.ui;
    GameObject* row = MakeRect("Resources", b.hudRoot, kTop, {1048, 96}, {0, -172});

    // Water: the drops left, and buying more with coins.
    GameObject* water = MakeRect("Water", row, {0, 0.5f}, {404, 96}, {0, 0});
    AddImage(water, kPanel, "pill");
    GameObject* drop = MakeRect("iconWater", water, {0, 0.5f}, {92, 92}, {-6, 0});
    AddImage(drop, Color::white(), "icon_water")->raycastTarget = false;
    Pops(drop);
    ui->iconWaterBottles = drop;
    GameObject* adsWater = MakeRect("iconAdsWater", water, {0, 0.5f}, {84, 84}, {0, 0});
    Skinned(adsWater, look::kVideo)->raycastTarget = false;
    adsWater->SetActive(false);
    ui->iconAdsWater = adsWater;
    ui->imgFillWater = FillBar(water, "imgFillWater", {0, 0.5f}, {150, 34}, {92, 0}, Hex(0x35B6FF));
    GameObject* buy = MakeRect("btnBuyWater", water, {1, 0.5f}, {150, 78}, {-10, 0});
    ui->imgBuyWater = Skinned(buy, look::kWaterBuy);
    ui->spBuyWater = look::kWaterBuy;
    ui->spLockBuyWater = look::kWaterLock;
    Press(buy, [] { if (Ui()) Ui()->btnBuyWaterClick(); });
    Picture(buy, "Coin", "icon_coin", {0, 0.5f}, {40, 40}, {10, 0});
    ui->txtCostWater = Label(buy, "txtCostWater", "0", 32, kCenter, {100, 60}, {20, 0});
    b.waterButton = buy;

    // Stamina: spent by taps, refilling by itself.
    GameObject* stamina = MakeRect("Stamina", row, {0, 0.5f}, {300, 96}, {418, 0});
    AddImage(stamina, kPanel, "pill");
    GameObject* bolt = MakeRect("btnStamina", stamina, {0, 0.5f}, {92, 92}, {-6, 0});
    AddImage(bolt, Hex(0xFFFFFF, 0.001f));
    Press(bolt, [] { if (Ui()) Ui()->btnAdsStaminaClick(); });
    GameObject* boltIcon = MakeRect("iconStamina", bolt, kCenter, {92, 92}, {0, 0});
    AddImage(boltIcon, Color::white(), "icon_stamina")->raycastTarget = false;
    ui->iconStamina = boltIcon;
    GameObject* adsStamina = MakeRect("iconAdsStamina", bolt, kCenter, {84, 84}, {0, 0});
    Skinned(adsStamina, look::kVideo)->raycastTarget = false;
    adsStamina->AddComponent<Animator>()->SetEnabled(false);
    adsStamina->AddComponent<AnimatorWobble>();
    adsStamina->SetActive(false);
    ui->iconAdsStamina = adsStamina;
    ui->imgFillStamina = FillBar(stamina, "imgFillStamina", {0, 0.5f}, {184, 34}, {96, 0}, Hex(0xFFC531));
    b.staminaButton = bolt;

    // The day: fills while training; full days are collected.
    GameObject* day = MakeRect("Day", row, {1, 0.5f}, {316, 96}, {0, 0});
    AddImage(day, kPanel, "pill");
    Picture(day, "iconDay", "icon_day", {0, 0.5f}, {92, 92}, {-6, 0});
    ui->txtDayGame = Label(day, "txtDayGame", "DAY 1", 30, {0, 0.5f}, {200, 36}, {96, 16}, Color::white(), true,
                           TextAnchor::MiddleLeft);
    ui->imgFillDay = FillBar(day, "imgFillDay", {0, 0.5f}, {196, 24}, {96, -20}, Hex(0xFF7A45), 0);
    GameObject* collect = MakeRect("objRecice", day, kCenter, {270, 80}, {0, -70});
    AddImage(collect, Hex(0x3DBE55), "roundrect", 24);
    Press(collect, [] { if (Ui()) Ui()->btnReceiveDayGameClick(); });
    Label(collect, "Text", "COLLECT", 36, kCenter, {260, 70}, {0, 0});
    Pops(collect)->isScalingUpAndDown = true;
    collect->SetActive(false);
    ui->objRecice = collect;
    b.dayButton = collect;
}

void BuildSideButtons(Built& b) {
    UIController* ui = b.ui;
    GameObject* left = MakeRect("LeftNav", b.hudRoot, kTopLeft, {150, 760}, {20, -300});
    GameObject* store = RoundButton("btnStore", left, kTop, {128, 128}, {0, 0}, Hex(0xFF7A2F), "icon_shop", "SHOP",
                                    [] { if (Ui()) Ui()->btnStoreClick(); });
    ui->iconShopNew = NewBadge(store);
    ui->animButtonShop = store->AddComponent<Animator>();
    ui->animButtonShop->SetEnabled(false);
    store->AddComponent<AnimatorWobble>();
    RoundButton("btnStatistics", left, kTop, {128, 128}, {0, -180}, Hex(0x3FA7F5), "icon_stats", "STATS",
                [] { if (Ui()) Ui()->btnIndexClick(); });
    RoundButton("btnCustomer", left, kTop, {128, 128}, {0, -360}, Hex(0xB45CFF), look::kUser, "CLIENT",
                [] { if (Ui()) Ui()->btnCustomerClick(); });
    b.achievementButton = RoundButton("btnAchievement", left, kTop, {128, 128}, {0, -540}, Hex(0xF4B01B),
                                      "icon_trophy", "GOALS", [] { if (Ui()) Ui()->btnMenuClick(); });

    GameObject* right = MakeRect("RightNav", b.hudRoot, kTopRight, {190, 760}, {-16, -300});
    GameObject* fight = RoundButton("btnFight", right, kTop, {156, 156}, {0, 0}, Hex(0xE8344E), "icon_fight", "FIGHT",
                                    [] { if (Ui()) Ui()->OnClickButtonFight(); });
    ui->iconFightNew = NewBadge(fight);
    ui->animButtonFight = fight->AddComponent<Animator>();
    ui->animButtonFight->SetEnabled(false);
    fight->AddComponent<AnimatorWobble>();
    b.fightButton = fight;

    // Coins for a video: the amount follows the income.
    GameObject* coins = MakeRect("adsRewardCoin", right, kTop, {180, 150}, {0, -230});
    AddImage(coins, Hex(0x2E3770, 0.95f), "roundrect", 30);
    Press(coins, [] { if (Ui()) Ui()->btnMoneyAdsClick(); });
    GameObject* video = MakeRect("Video", coins, kTop, {96, 64}, {0, -10});
    Skinned(video, look::kVideo)->raycastTarget = false;
    Picture(coins, "Coin", "icon_coin", {0, 0}, {46, 46}, {16, 14});
    ui->txtAdsRewardCoin = Label(coins, "txtAdsRewardCoin", "0", 34, {1, 0}, {110, 50}, {-10, 12}, kGold);
    Pops(coins)->isScalingUpAndDown = true;
    coins->SetActive(false);
    ui->adsRewardCoin = coins;

    // Time-scale controls for development; kept in the scene, switched off.
    GameObject* dev = MakeRect("DevSpeed", b.hudRoot, {1, 0.5f}, {120, 300}, {-20, 100});
    RoundButton("btnSpeedUp", dev, kTop, {100, 80}, {0, 0}, Hex(0x444C6E), "", "", [] { if (Ui()) Ui()->OnClickSpeedUp(); });
    RoundButton("btnSpeedDefault", dev, kTop, {100, 80}, {0, -100}, Hex(0x444C6E), "", "",
                [] { if (Ui()) Ui()->OnClickSpeedDefault(); });
    RoundButton("btnSpeedDown", dev, kTop, {100, 80}, {0, -200}, Hex(0x444C6E), "", "",
                [] { if (Ui()) Ui()->OnClickSpeedDown(); });
    for (auto& [name, text] : {std::pair{"btnSpeedUp", "x+1"}, {"btnSpeedDefault", "x1"}, {"btnSpeedDown", "x-1"}})
        Label(dev->Find(name), "Text", text, 34, kCenter, {100, 80}, {0, 0});
    dev->SetActive(false);
}

// One upgrade card: icon, title, level, progress in steps of five, and the buy button.
void BuildUpgradeCard(Built& b, GameObject* panel, bool speed) {
    UIController* ui = b.ui;
    const Color accent = speed ? Hex(0xFFB02E) : Hex(0x4FC3FF);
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
    Text* level = Label(card, speed ? "txtLvSpeed" : "txtLvWeight", "Level 1", 30, kTopRight, {170, 50}, {-22, -18},
                        accent, true, TextAnchor::MiddleRight);
    (speed ? ui->txtLvSpeed : ui->txtLvWeight) = level;
    Image* fill = FillBar(card, speed ? "imgFillSpeed" : "imgFillWeight", kTopLeft, {360, 30}, {126, -70}, accent, 0.2f);
    (speed ? ui->imgFillSpeed : ui->imgFillWeight) = fill;
    // Five notches: the bar fills one step per level and is full every fifth level.
    for (int i = 1; i < 5; ++i) {
        GameObject* notch = MakeRect("Notch", fill->gameObject()->parent(), {0.2f * static_cast<float>(i), 0.5f}, {4, 22}, {0, 0});
        AddImage(notch, Hex(0x000000, 0.35f))->raycastTarget = false;
    }

    GameObject* btn = MakeRect(speed ? "btnUpgrateSpeed" : "btnUpgrateWeight", card, kBottom, {476, 112}, {0, 16});
    Image* btnImg = Skinned(btn, look::kBtnUpgrade);
    Button* button = Press(btn, speed ? std::function<void()>([] { if (Ui()) Ui()->btnSpeedUpdate(); })
                                      : std::function<void()>([] { if (Ui()) Ui()->btnWeightUpdate(); }));
    (speed ? ui->imgBtnUpgrateSpeed : ui->imgBtnUpgrateWeight) = btnImg;
    (speed ? ui->btnUpgrateSpeed : ui->btnUpgrateWeight) = button;

    GameObject* show = MakeRect(speed ? "showUpgrateSpeed" : "showUpgrateWeight", btn, kCenter, {476, 112}, {0, 0});
    Label(show, "Upgrade", "UPGRADE", 30, {0, 0.5f}, {170, 50}, {22, 0}, Color::white(), true, TextAnchor::MiddleLeft);
    Picture(show, "Coin", "icon_coin", {0, 0.5f}, {56, 56}, {196, 0});
    Text* cost = Label(show, speed ? "txtCostSpeed" : "txtCostWeight", "0", 44, {0, 0.5f}, {200, 60}, {258, 0},
                       Color::white(), true, TextAnchor::MiddleLeft);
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
    arrow->SetActive(false);
    (speed ? ui->iconRowUpgrateSpeed : ui->iconRowUpgrateWeight) = arrow;

    ParticleSystem* fx = Sparkle(btn, speed ? "particleBtnSpeed" : "particleBtnWeight", kCenter, {0, 20}, kGold, 22, 380);
    (speed ? ui->particleBtnSpeed : ui->particleBtnWeight) = fx;

    (speed ? b.speedButton : b.weightButton) = btn;
}

void BuildUpgradePanel(Built& b) {
    GameObject* panel = MakeRect("UpgradePanel", b.hudRoot, kBottom, {1044, 250}, {0, 448});
    BuildUpgradeCard(b, panel, true);
    BuildUpgradeCard(b, panel, false);
    b.ui->spBtnUpgrate = look::kBtnUpgrade;
    b.ui->spBtnLock = look::kBtnLock;
    b.ui->spBtnMax = look::kBtnMax;
}

// The exercise card the list copies for every exercise.
ItemExercise* BuildItemTemplate(GameObject* parent) {
    GameObject* item = MakeRect("ItemEx", parent, kCenter, {318, 318}, {0, 0});
    auto* ex = item->AddComponent<ItemExercise>();
    ex->bgItem = Skinned(item, look::kItemLock);
    item->AddComponent<Button>();  // wired by the item itself, so every copy calls its own
    item->AddComponent<ButtonController>();

    GameObject* icon = MakeRect("icon", item, kTop, {150, 150}, {0, -20});
    Image* iconImg = Skinned(icon, look::kExDefault, true);
    iconImg->raycastTarget = false;
    iconImg->nativeSize = {150, 150};
    ex->icon = iconImg;

    GameObject* type = MakeRect("bgrType", item, kTopLeft, {104, 42}, {10, -10});
    ex->bgrType = Skinned(type, look::kTypeLock);
    ex->bgrType->raycastTarget = false;
    GameObject* typeIcon = MakeRect("iconType", type, kCenter, {96, 38}, {0, 0});
    ex->iconType = Skinned(typeIcon, look::kTypeArm);
    ex->iconType->raycastTarget = false;

    ex->txtName = Label(item, "txtName", "Exercise", 30, kTop, {300, 44}, {0, -178}, kInk, true, TextAnchor::MiddleCenter, false);
    ex->txtNameMax = Label(item, "txtNameMax", "Exercise", 30, kTop, {300, 44}, {0, -178}, Hex(0x8A4B00), true,
                           TextAnchor::MiddleCenter, false);
    ex->txtNameMax->gameObject()->SetActive(false);

    GameObject* info = MakeRect("goInfo", item, kBottom, {290, 86}, {0, 12});
    Picture(info, "Coin", "icon_coin", {0, 1}, {40, 40}, {24, -2});
    ex->textIncome = Label(info, "textIncome", "0/s", 30, {0, 1}, {200, 40}, {70, -2}, Hex(0x2D8A3E), true,
                           TextAnchor::MiddleLeft, false);
    ex->fillProgress = FillBar(info, "fillProgress", kBottom, {270, 26}, {0, 6}, kOrange, 0);
    ex->goInfo = info;

    GameObject* lock = MakeRect("iconLock", item, kCenter, {110, 110}, {0, 40});
    AddImage(lock, Color::white(), "icon_lock")->raycastTarget = false;
    lock->AddComponent<Animator>()->SetEnabled(false);
    lock->AddComponent<AnimatorWobble>();
    ex->iconLock = lock;

    // The price pill carries the label itself, so hiding the price hides the pill and its coin.
    GameObject* price = MakeRect("txtPrice", item, kBottom, {280, 70}, {0, 22});
    AddImage(price, Hex(0x1A1F3D, 0.9f), "pill")->raycastTarget = false;
    Text* priceText = AddText(price, "0", 40, kGold, true);
    priceText->outline = true;
    Picture(price, "Coin", "icon_coin", {0, 0.5f}, {52, 52}, {12, 0});
    ex->txtPrice = priceText;

    ex->spIconArm = look::kTypeArm;
    ex->spIconLeg = look::kTypeLeg;
    ex->spIconBody = look::kTypeBody;
    ex->spBgSelect = look::kItemSelect;
    ex->spBgLock = look::kItemLock;
    ex->spBgMax = look::kItemMax;
    ex->spTypeSelect = look::kTypeSelect;
    ex->spTypeLock = look::kTypeLock;
    ex->spTypeMax = look::kTypeMax;
    ex->spIconDefault = look::kExDefault;
    return ex;
}

void BuildExerciseList(Built& b) {
    UIController* ui = b.ui;
    GameObject* list = MakeRect("ExerciseList", b.hudRoot, kBottom, {1064, 428}, {0, 12});
    AddImage(list, kPanel, "roundrect", 40);

    GameObject* header = MakeRect("Header", list, kTop, {1040, 70}, {0, -6});
    auto* pager = header->AddComponent<GroupPager>();
    pager->title = Label(header, "Title", "GROUP 1", 40, kCenter, {400, 60}, {0, 0});
    GameObject* lockIcon = MakeRect("Lock", header, kCenter, {44, 44}, {-140, 0});
    AddImage(lockIcon, Color::white(), "icon_lock")->raycastTarget = false;
    pager->lockIcon = lockIcon;
    GameObject* prev = MakeRect("btnPrevious", header, {0, 0.5f}, {80, 64}, {14, 0});
    AddImage(prev, Hex(0x2E3770), "roundrect", 20);
    pager->previous = Press(prev, nullptr);
    Picture(prev, "Arrow", "icon_arrow", kCenter, {44, 44}, {0, 0})->transform().localEulerAngles = {0, 0, 90};
    GameObject* next = MakeRect("btnNext", header, {1, 0.5f}, {80, 64}, {-14, 0});
    AddImage(next, Hex(0x2E3770), "roundrect", 20);
    pager->next = Press(next, nullptr);
    Picture(next, "Arrow", "icon_arrow", kCenter, {44, 44}, {0, 0})->transform().localEulerAngles = {0, 0, -90};
    for (int i = 0; i < 5; ++i) {
        GameObject* dot = MakeRect("Dot" + std::to_string(i), header, kCenter, {16, 16},
                                   {260.f + 28.f * static_cast<float>(i - 2), 0});
        Image* img = AddImage(dot, Color::white(), "circle");
        img->raycastTarget = false;
        pager->dots.emplace_back(img);
    }

    GameObject* viewport = MakeRect("Viewport", list, kBottom, {1040, 340}, {0, 8});
    auto* scroll = viewport->AddComponent<HorizontalScrollSnap>();
    GameObject* content = GameObject::Create("Content", viewport);
    content->AddComponent<RectTransform>();
    scroll->content = content;
    pager->scroll = scroll;
    ui->horizontalScrollSnap = scroll;
    ui->tfContentGroupEx = content;

    // Templates of a group row and of an item.
    GameObject* group = MakeRect("GroupEx", b.templates, kCenter, {1040, 340}, {0, 0});
    group->AddComponent<RowLayout>()->spacing = 20;
    auto* groupEx = group->AddComponent<GroupExercise>();
    groupEx->prItemEx = BuildItemTemplate(b.templates);
    ui->prGroupEx = groupEx;
}

void BuildPopups(Built& b, GameObject* canvas) {
    UIController* ui = b.ui;
    GameObject* popups = Stretch("Popups", canvas);

    auto dialog = [&](const std::string& name, Vector2 size) {
        GameObject* root = Stretch(name, popups);
        auto* dim = root->AddComponent<CanvasGroup>();
        AddImage(root, Hex(0x05081A, 0.7f));
        GameObject* window = MakeRect("Window", root, kCenter, size, {0, 60});
        AddImage(window, Hex(0xFFFFFF), "roundrect", 48);
        GameObject* head = MakeRect("Header", window, kTop, {size.x - 60, 110}, {0, 50});
        AddImage(head, kOrange, "roundrect", 36)->raycastTarget = false;
        auto* pop = root->AddComponent<PopupPanel>();
        pop->window = window;
        pop->dim = dim;
        root->AddComponent<Animator>();
        root->SetActive(false);
        return window;
    };

    // A group completed: the next one opens.
    GameObject* congra = dialog("Congratulations", {860, 640});
    Label(congra, "Title", "CONGRATULATIONS!", 56, kTop, {800, 90}, {0, 40});
    Picture(congra, "Trophy", "icon_trophy", kCenter, {230, 230}, {0, 60});
    Label(congra, "Text", "A new exercise group is open!", 38, kCenter, {780, 60}, {0, -110}, kInk, true,
          TextAnchor::MiddleCenter, false);
    GameObject* ok = MakeRect("btnOk", congra, kBottom, {380, 120}, {0, 40});
    Skinned(ok, look::kBtnUpgrade);
    Press(ok, [] { if (Ui()) Ui()->btnOkCongratulationsClick(); });
    Label(ok, "Text", "LET'S GO", 46, kCenter, {360, 100}, {0, 0});
    ui->panelCongratulations = congra->parent();

    // A new exercise is offered.
    GameObject* buy = dialog("PopupBuyEx", {820, 700});
    Label(buy, "Title", "NEW EXERCISE", 56, kTop, {760, 90}, {0, 40});
    GameObject* icon = MakeRect("imgIcon", buy, kCenter, {260, 260}, {0, 70});
    Image* iconImg = Skinned(icon, look::kExDefault, true);
    iconImg->raycastTarget = false;
    iconImg->nativeSize = {260, 260};
    Label(buy, "Text", "Unlock it and start training!", 38, kCenter, {760, 60}, {0, -120}, kInk, true,
          TextAnchor::MiddleCenter, false);
    GameObject* okBuy = MakeRect("btnOk", buy, kBottom, {380, 120}, {0, 40});
    Skinned(okBuy, look::kBtnUpgrade);
    auto* okButton = Press(okBuy, nullptr);
    Label(okBuy, "Text", "UNLOCK", 46, kCenter, {360, 100}, {0, 0});
    GameObject* close = MakeRect("btnClose", buy, kTopRight, {90, 90}, {20, 20});
    AddImage(close, Hex(0xE8344E), "circle");
    GameObject* buyRoot = buy->parent();
    Press(close, [r = Ref<GameObject>(buyRoot)] { if (r) r->SetActive(false); });
    Picture(close, "X", "icon_close", kCenter, {50, 50}, {0, 0});
    auto* newEx = buyRoot->AddComponent<NewExerciseDialog>();
    newEx->imgIcon = iconImg;
    newEx->btnOk = okButton;
    ui->panelPopupBuyEx = buyRoot;
    ui->newExerciseDialog = newEx;

    // Screen effects of the HUD.
    GameObject* confetti = MakeRect("fx_confetti", popups, kTop, {10, 10}, {0, -200});
    auto* c = confetti->AddComponent<ParticleSystem>();
    c->burstCount = 90;
    c->maxParticles = 120;
    c->angleMin = 30;
    c->angleMax = 150;
    c->speedMin = 500;
    c->speedMax = 1100;
    c->gravity = {0, -900, 0};
    c->drag = 0.8f;
    c->lifetimeMin = 1.4f;
    c->lifetimeMax = 2.2f;
    c->sizeMin = 16;
    c->sizeMax = 30;
    c->angularVelocityMax = 400;
    c->sprite = "icon_star";
    c->startColor = Hex(0xFFD23F);
    c->endColor = Hex(0xFF5FA2, 0);
    ui->fx_confetti = c;
    ui->fxClick = Sparkle(popups, "fxClick", kBottomLeft, {0, 0}, Color::white(), 10, 200);
}

// ---- Tutorial --------------------------------------------------------------------------------

// A speech bubble: child 0 the portrait, child 1 the frame whose child 1 is the line.
GameObject* BuildBubble(GameObject* parent, const std::string& name, Vector2 offset, float width) {
    GameObject* bubble = MakeRect(name, parent, kCenter, {width, 190}, offset);
    GameObject* portrait = MakeRect("Portrait", bubble, {0, 0.5f}, {170, 170}, {-20, 10});
    Image* face = Skinned(portrait, look::kPortraitBoy);
    face->raycastTarget = false;
    face->nativeSize = {170, 170};
    portrait->AddComponent<Animator>();
    GameObject* frame = MakeRect("Frame", bubble, {1, 0.5f}, {width - 150, 170}, {0, 0});
    AddImage(frame, Color::white(), "roundrect", 40)->raycastTarget = false;
    Label(frame, "Name", "", 28, kTopLeft, {300, 40}, {40, -8}, kOrange, true, TextAnchor::MiddleLeft, false);
    Label(frame, "Text", "", 38, kCenter, {width - 200, 120}, {0, -8}, kInk, true, TextAnchor::MiddleCenter, false);
    bubble->SetActive(false);
    return bubble;
}

// A copy of a control for the tutorial, placed where the control is on screen.
GameObject* ControlCopy(GameObject* control, GameObject* templates) {
    if (!control) return nullptr;
    const Vector2 center = control->GetComponent<RectTransform>()->WorldRect().center();
    const Vector2 size = control->GetComponent<RectTransform>()->size();
    GameObject* copy = Instantiate(control, templates);
    copy->name = control->name;
    auto* rt = copy->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    World& w = World::Get();
    rt->SetAnchoredPosition({center.x - w.screenWidth * 0.5f, center.y - w.screenHeight * 0.5f});
    copy->AddComponent<MirrorOf>()->source = control;
    if (auto* button = copy->GetComponent<Button>()) button->interactable = true;
    copy->SetActive(true);
    return copy;
}

void BuildTutorial(Built& b, GameObject* canvas) {
    GameObject* root = Stretch("Tutorial", canvas);
    auto* tut = root->AddComponent<TutorialManager>();
    b.hud.tutorial = tut;
    World& w = World::Get();

    GameObject* mask = Stretch("mask", root);
    AddImage(mask, Hex(0x000000, 0.2f));
    mask->SetActive(false);
    tut->mask = mask;

    GameObject* panel = Stretch("panelTutorial", root);
    AddImage(panel, Hex(0x05081A, 0.72f));
    panel->SetActive(false);
    tut->panelTutorial = panel;

    // Templates: copies of the controls, the hand, the bubbles.
    GameObject* tpl = Stretch("TutorialTemplates", b.templates);
    tut->buttonUpgradeSpeed = ControlCopy(b.speedButton, tpl);
    tut->buttonUpgradeWeight = ControlCopy(b.weightButton, tpl);
    tut->buttonPassDay = ControlCopy(b.dayButton, tpl);
    tut->buttonFillWater = ControlCopy(b.waterButton, tpl);
    tut->buttonFillStamina = ControlCopy(b.staminaButton, tpl);
    tut->buttonAchievement = ControlCopy(b.achievementButton, tpl);
    tut->buttonFighting = ControlCopy(b.fightButton, tpl);
    // The day's collect button is hidden until a day is full; its copy must show.
    if (tut->buttonPassDay) tut->buttonPassDay->GetComponent<MirrorOf>()->source = nullptr;

    // The hand stands where the tutorial puts it, well below the control; its picture reaches up to it.
    GameObject* hand = MakeRect("Hand", tpl, kCenter, {150, 150}, {0, 0});
    GameObject* handPicture = MakeRect("Picture", hand, kCenter, {150, 150}, {10, 190});
    AddImage(handPicture, Color::white(), "icon_hand")->raycastTarget = false;
    handPicture->AddComponent<UIAnimations>()->isMovingUpAndDownAtStart = true;
    hand->SetActive(false);
    tut->prHand = hand;

    // Bubbles hang below the hand; their x keeps them on screen for the controls they serve.
    auto offsetFor = [&](std::initializer_list<GameObject*> controls, float width) {
        float lo = -1e9f, hi = 1e9f;
        const float half = (w.screenWidth - width) * 0.5f - 20;
        for (GameObject* c : controls) {
            if (!c) continue;
            const float x = c->GetComponent<RectTransform>()->WorldRect().center().x - w.screenWidth * 0.5f;
            lo = std::max(lo, -half - x);
            hi = std::min(hi, half - x);
        }
        if (lo > hi || lo < -1e8f) return 0.f;
        // As near the middle of the screen as the controls allow.
        float sum = 0;
        int n = 0;
        for (GameObject* c : controls)
            if (c) sum += c->GetComponent<RectTransform>()->WorldRect().center().x - w.screenWidth * 0.5f, ++n;
        return std::clamp(n ? -sum / static_cast<float>(n) : 0.f, lo, hi);
    };
    const float bw = 820;
    // The upgrade buttons sit low: their line goes above the button, the hand points up from below.
    tut->bubbleUpgradeSpeed = BuildBubble(tpl, "BubbleSpeed", {offsetFor({b.speedButton}, bw), 540}, bw);
    tut->bubbleUpgradeWeight = BuildBubble(tpl, "BubbleWeight", {offsetFor({b.weightButton}, bw), 540}, bw);
    tut->bubblePassDay = BuildBubble(tpl, "BubbleDay", {offsetFor({b.dayButton}, bw), -210}, bw);
    tut->bubbleFill = BuildBubble(tpl, "BubbleFill", {offsetFor({b.waterButton, b.staminaButton}, bw), -210}, bw);
    tut->bubbleFighting =
        BuildBubble(tpl, "BubbleFighting", {offsetFor({b.achievementButton, b.fightButton}, bw), -210}, bw);
    tut->listIconSprite = {look::kPortraitBoy, look::kPortraitGirl};
    tut->listAnimator = {{"boy_talk"}, {"girl_talk"}};

    // The tap hint lets taps through to the character.
    GameObject* tap = MakeRect("panelTutTap", root, kCenter, {640, 150}, {0, -120});
    Image* tapBg = AddImage(tap, Hex(0x000000, 0.55f), "pill");
    tapBg->raycastTarget = false;
    Label(tap, "Text", "TAP YOUR CLIENT TO TRAIN!", 40, kCenter, {600, 120}, {0, 0}, kGold);
    GameObject* tapHand = MakeRect("Hand", tap, {1, 0.5f}, {110, 110}, {20, 60});
    AddImage(tapHand, Color::white(), "icon_hand")->raycastTarget = false;
    tapHand->AddComponent<UIAnimations>()->isMovingUpAndDownAtStart = true;
    tap->SetActive(false);
    tut->panelTutTap = tap;

    // First start: the welcome, then the choice of client.
    GameObject* welcomePanel = Stretch("TutWelcome", root);
    AddImage(welcomePanel, Hex(0x05081A, 0.78f));
    welcomePanel->SetActive(false);
    tut->panelTutWelcome = welcomePanel;

    GameObject* welcome = MakeRect("goTutWelcome", welcomePanel, kCenter, {0, 0}, {-1600, 210});
    {
        // Laid out around the point the tutorial slides, so it ends up in the middle of the screen.
        GameObject* portrait = MakeRect("Portrait", welcome, kCenter, {260, 260}, {130 - 300, 40});
        Image* face = Skinned(portrait, look::kPortraitBoy);
        face->raycastTarget = false;
        face->nativeSize = {260, 260};
        portrait->AddComponent<Animator>();
        GameObject* frame = MakeRect("Frame", welcome, kCenter, {620, 330}, {130 + 160, 40});
        AddImage(frame, Color::white(), "roundrect", 50)->raycastTarget = false;
        Label(frame, "Name", "COACH", 30, kTopLeft, {300, 40}, {44, -16}, kOrange, true, TextAnchor::MiddleLeft, false);
        Label(frame, "Text", "Welcome to your gym!\nLet's meet your first client.", 40, kCenter, {570, 220}, {0, -10},
              kInk, true, TextAnchor::MiddleCenter, false);
        GameObject* go = MakeRect("btnWelcome", welcome, kCenter, {400, 120}, {130, -240});
        Skinned(go, look::kBtnUpgrade);
        Press(go, [] { if (Tut()) Tut()->OnClickTutWelcome(); });
        Label(go, "Text", "LET'S GO!", 48, kCenter, {380, 100}, {0, 0});
    }
    welcome->SetActive(false);
    tut->goTutWelcome = welcome;

    GameObject* select = MakeRect("goTutSelectGender", welcomePanel, kCenter, {0, 0}, {-1600, 290});
    auto* dialog = select->AddComponent<CustomerDialog>();
    b.hud.customerDialog = dialog;
    {
        const float cx = 170;  // the bubble's centre from the point it slides
        GameObject* portrait = MakeRect("Portrait", select, kCenter, {190, 190}, {cx - 330, 410});
        Image* face = Skinned(portrait, look::kPortraitBoy);
        face->raycastTarget = false;
        face->nativeSize = {200, 200};
        portrait->AddComponent<Animator>();
        GameObject* card = MakeRect("Dialog", select, kCenter, {960, 1000}, {cx, -220});
        AddImage(card, Color::white(), "roundrect", 56);
        GameObject* head = MakeRect("Header", card, kTop, {900, 110}, {0, 50});
        AddImage(head, kOrange, "roundrect", 36)->raycastTarget = false;
        Label(head, "Title", "CHOOSE YOUR CLIENT", 52, kCenter, {880, 100}, {0, 0});

        auto choice = [&](int id, const std::string& name, Color tint, const std::string& portraitLook, float x) {
            GameObject* btn = MakeRect(name, card, kTop, {400, 520}, {x, -120});
            AddImage(btn, tint, "roundrect", 44);
            Press(btn, [dialog, id] { dialog->btnChooseCharClick(id); });
            GameObject* face2 = MakeRect("Portrait", btn, kTop, {300, 300}, {0, -30});
            Skinned(face2, portraitLook)->raycastTarget = false;
            GameObject* plate = MakeRect("NamePlate", btn, kBottom, {340, 90}, {0, 60});
            AddImage(plate, Hex(0x000000, 0.35f), "pill")->raycastTarget = false;
            Text* label = Label(plate, "txtName", "", 44, kCenter, {330, 80}, {0, 0});
            Label(btn, "Kind", id == 0 ? "BOY" : "GIRL", 34, kBottom, {340, 50}, {0, 10});
            GameObject* dim = Stretch("bgNoSelect", btn);
            AddImage(dim, Hex(0xFFFFFF, 0.62f), "", 44)->raycastTarget = false;
            dim->SetActive(false);
            return std::pair{label, dim};
        };
        auto [boyName, boyDim] = choice(0, "btnBoy", Hex(0x3B7DDD), look::kPortraitBoy, -215);
        auto [girlName, girlDim] = choice(1, "btnGirl", Hex(0xFF5FA2), look::kPortraitGirl, 215);
        dialog->textDisplayMale = boyName;
        dialog->textDisplayFemale = girlName;
        dialog->bgNoSelectBoy = boyDim;
        dialog->bgNoSelectGirl = girlDim;

        Label(card, "NameCaption", "NAME", 32, kTop, {400, 44}, {0, -652}, Hex(0x6F7893), true, TextAnchor::MiddleCenter, false);
        GameObject* field = MakeRect("inputField", card, kTop, {700, 110}, {0, -698});
        AddImage(field, Hex(0xEEF1F8), "roundrect", 30);
        auto* input = field->AddComponent<InputField>();
        input->characterLimit = 12;
        Text* fieldText = Label(field, "Text", "", 48, kCenter, {660, 100}, {0, 0}, kInk, true, TextAnchor::MiddleCenter, false);
        input->textComponent = fieldText;
        Text* placeholder = Label(field, "Placeholder", "Type a name", 44, kCenter, {660, 100}, {0, 0},
                                  Hex(0xA0A7BD), false, TextAnchor::MiddleCenter, false);
        input->placeholder = placeholder->gameObject();
        dialog->inputField = input;

        GameObject* ok = MakeRect("btnConfirm", card, kBottom, {460, 130}, {0, 30});
        Skinned(ok, look::kBtnUpgrade);
        Press(ok, [dialog] { dialog->btnOkChooseCharClick(); });
        Label(ok, "Text", "CONFIRM", 52, kCenter, {440, 110}, {0, 0});

        GameObject* close = MakeRect("btnClose", card, kTopRight, {96, 96}, {24, 70});
        AddImage(close, Hex(0xE8344E), "circle");
        Press(close, [dialog] { dialog->OnClickClose(); });
        Picture(close, "X", "icon_close", kCenter, {54, 54}, {0, 0});
        dialog->btnClose = close;
    }
    select->SetActive(false);
    tut->goTutSelectGender = select;
}

}  // namespace

// ---- The canvas ------------------------------------------------------------------------------

GymHud BuildGymHud() {
    Built b;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    b.hud.canvas = canvas;

    b.templates = Stretch("Templates", canvas);
    b.templates->SetActive(false);

    b.hudRoot = Stretch("HUD", canvas);
    b.ui = b.hudRoot->AddComponent<UIController>();
    b.hud.uiController = b.ui;
    b.ui->animMainUI = b.hudRoot->AddComponent<Animator>();

    BuildTopBar(b);
    BuildResources(b);
    BuildSideButtons(b);
    BuildUpgradePanel(b);
    BuildExerciseList(b);

    auto* slide = b.hudRoot->AddComponent<MainUiSlide>();
    slide->animator = b.ui->animMainUI;
    slide->fromTop = {canvas->Find("HUD/TopBar"), canvas->Find("HUD/Resources")};
    slide->fromLeft = {canvas->Find("HUD/LeftNav")};
    slide->fromRight = {canvas->Find("HUD/RightNav")};
    slide->fromBottom = {canvas->Find("HUD/UpgradePanel"), canvas->Find("HUD/ExerciseList")};

    // Flying coins, floating messages and effects over the HUD.
    GameObject* effects = Stretch("Effects", canvas);
    b.hud.tfEffMoney = MakeRect("tfEffMoney", effects, kCenter, {10, 10}, {0, 160});
    b.hud.tfText = MakeRect("tfText", effects, kCenter, {10, 10}, {0, 420});
    b.hud.tfCoinBlast = MakeRect("tfCoinBlast", effects, kCenter, {10, 10}, {0, 200});
    b.hud.effMoney = Sparkle(effects, "effMoney", kCenter, {0, 160}, kGold, 16, 300)->gameObject();
    {
        ParticleSystem* up = Sparkle(effects, "effUpgrate", kCenter, {0, -40}, Hex(0x7CFF8A), 26, 520);
        up->angleMin = 60;
        up->angleMax = 120;
        up->gravity = {0, 200, 0};
        b.hud.effUpgrate = up->gameObject();
        ParticleSystem* max = Sparkle(effects, "effMax", kCenter, {0, 60}, kGold, 60, 900);
        max->lifetimeMax = 1.2f;
        max->sizeMax = 34;
        b.hud.effMax = max->gameObject();
    }
    {
        GameObject* tab = Stretch("fxTabSpeed", effects);
        auto* p = tab->AddComponent<ParticleSystem>();
        p->loop = true;
        p->playOnAwake = true;
        p->burstCount = 0;
        p->emissionRate = 26;
        p->spawnRadius = 520;
        p->angleMin = 85;
        p->angleMax = 95;
        p->speedMin = 600;
        p->speedMax = 1000;
        p->gravity = {0, 0, 0};
        p->lifetimeMin = 0.3f;
        p->lifetimeMax = 0.5f;
        p->sizeMin = 8;
        p->sizeMax = 14;
        p->endSizeFactor = 2.5f;
        p->startColor = Hex(0xFFFFFF, 0.7f);
        p->endColor = Hex(0x7FE7FF, 0);
        tab->SetActive(false);
        b.hud.fxTabSpeed = tab;
    }

    // Templates the game manager copies: the coin label, the coin burst, the message.
    {
        GameObject* coin = MakeRect("CoinLabel", b.templates, kCenter, {240, 80}, {0, 0});
        Picture(coin, "Icon", "icon_coin", {0, 0.5f}, {70, 70}, {0, 0});
        Label(coin, "Text", "+0", 50, {0, 0.5f}, {170, 70}, {74, 0}, Color::white(), true, TextAnchor::MiddleLeft);
        b.hud.prMoney = coin;

        GameObject* blast = MakeRect("CoinBlast", b.templates, kCenter, {10, 10}, {0, 0});
        GameObject* burst = MakeRect("Burst", blast, kCenter, {10, 10}, {0, 0});
        burst->transform.localScale = {0.01f, 0.01f, 0.01f};  // the manager blows the burst up a hundredfold
        auto* p = burst->AddComponent<ParticleSystem>();
        p->playOnAwake = true;
        p->burstCount = 40;
        p->angleMin = 40;
        p->angleMax = 140;
        p->speedMin = 500;
        p->speedMax = 1200;
        p->gravity = {0, -1800, 0};
        p->lifetimeMin = 1.f;
        p->lifetimeMax = 1.6f;
        p->sizeMin = 50;
        p->sizeMax = 80;
        p->sprite = "icon_coin";
        p->startColor = Color::white();
        p->endColor = {1, 1, 1, 0.4f};
        p->angularVelocityMax = 200;
        b.hud.prCoinBlast = blast;

        GameObject* msg = MakeRect("TxtShow", b.templates, kCenter, {1000, 90}, {0, 0});
        Label(msg, "Text", "", 50, kCenter, {1000, 90}, {0, 0}, kGold);
        msg->AddComponent<KeepOnScreen>();
        b.hud.prTxtShow = msg;
    }

    BuildPopups(b, canvas);
    BuildTutorial(b, canvas);

    GameObject* fade = Stretch("panelFadeEffect", canvas);
    AddImage(fade, Hex(0x000000));
    fade->AddComponent<CanvasGroup>()->alpha = 0;
    fade->SetActive(false);
    b.ui->panelFadeEffect = fade;

    // Templates draw last in the tree but never show: keep them first so paths stay short.
    b.templates->SetAsFirstSibling();
    return b.hud;
}

GameObject* BuildTapEffectTemplate(GameObject* parent) {
    GameObject* g = GameObject::Create("EffTabScreen", parent);
    auto* p = g->AddComponent<ParticleSystem>();
    p->ui = false;
    p->playOnAwake = true;
    p->burstCount = 12;
    p->speedMin = 0.8f;
    p->speedMax = 2.2f;
    p->gravity = {0, -2.5f, 0};
    p->drag = 2;
    p->lifetimeMin = 0.3f;
    p->lifetimeMax = 0.6f;
    p->sizeMin = 0.06f;
    p->sizeMax = 0.14f;
    p->endSizeFactor = 0.2f;
    p->startColor = Hex(0xFFF3A0);
    p->endColor = Hex(0xFF9A1F, 0);
    p->sortingOrder = 100;
    g->SetActive(false);
    return g;
}

}  // namespace ironpulse::hud
