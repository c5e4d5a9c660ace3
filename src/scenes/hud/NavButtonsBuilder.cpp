#include "scenes/hud/HudBuild.h"

#include <algorithm>
#include <initializer_list>

#include "data/PlayerPrefsSave.h"
#include "engine/Animator.h"
#include "engine/FigureView.h"
#include "ui/ClientPortrait.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/HudBadges.h"
#include "ui/ItemAds.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"
#include "scenes/hud/HudKit.h"
#include "widgets/TempHack.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

void BuildNavButtons(HudBuild& b) {
    auto* badges = b.hudRoot->AddComponent<HudBadges>();
    b.ui->badges = badges;
    auto* ads = b.hudRoot->AddComponent<ItemAds>();
    b.ui->itemAds = ads;
    GameObject* left = MakeRect("LeftNav", b.hudRoot, kTopLeft, {150, 760}, {20, -300});
    GameObject* store = RoundButton("btnStore", left, kTop, {128, 128}, {0, 0}, Hex(0xFF7A2F), "icon_shop", "SHOP",
                                    [] { if (Ui()) Ui()->btnStoreClick(); });
    badges->iconShopNew = NewBadge(store);
    badges->animButtonShop = store->AddComponent<Animator>();
    badges->animButtonShop->SetEnabled(false);
    store->AddComponent<AnimatorWobble>();
    RoundButton("btnStatistics", left, kTop, {128, 128}, {0, -180}, Hex(0x3FA7F5), "icon_stats", "STATS",
                [] { if (Ui()) Ui()->btnIndexClick(); });
    // The client's button shows the client (BuildClientButtonPortrait, once the studio is there).
    RoundButton("btnCustomer", left, kTop, {128, 128}, {0, -360}, Hex(0xB45CFF), "", "CLIENT",
                [] { if (Ui()) Ui()->btnCustomerClick(); });
    // Goals and the daily calendar stand in a second column beside the first one's top: below
    // three buttons a column reaches down into the fly-in items' way.
    GameObject* goals = MakeRect("GoalsNav", b.hudRoot, kTopLeft, {150, 350}, {175, -300});
    b.achievementButton = RoundButton("btnAchievement", goals, kTop, {128, 128}, {0, 0}, Hex(0xF4B01B),
                                      "icon_trophy", "GOALS", [] { if (Ui()) Ui()->btnMenuClick(); });
    b.dailyButton = RoundButton("btnDaily", goals, kTop, {128, 128}, {0, -180}, Hex(0x2FBF9F), "icon_gift", "DAILY",
                                [] { if (Ui()) Ui()->btnDailyClick(); });

    GameObject* right = MakeRect("RightNav", b.hudRoot, kTopRight, {190, 760}, {-16, -300});
    GameObject* fight = RoundButton("btnFight", right, kTop, {156, 156}, {0, 0}, Hex(0xE8344E), "icon_fight", "FIGHT",
                                    [] { if (Ui()) Ui()->OnClickButtonFight(); });
    badges->iconFightNew = NewBadge(fight);
    badges->animButtonFight = fight->AddComponent<Animator>();
    badges->animButtonFight->SetEnabled(false);
    fight->AddComponent<AnimatorWobble>();
    b.fightButton = fight;
    b.storeButton = store;

    // Coins for a video: the amount follows the income.
    GameObject* coins = MakeRect("adsRewardCoin", right, kTop, {180, 150}, {0, -230});
    AddImage(coins, Hex(0x2E3770, 0.95f), "roundrect", 30);
    Press(coins, [] { if (Ui()) Ui()->btnMoneyAdsClick(); });
    GameObject* video = MakeRect("Video", coins, kTop, {96, 64}, {0, -10});
    Skinned(video, look::kVideo)->raycastTarget = false;
    Pops(video)->isScalingUpAndDown = true;
    Picture(coins, "Coin", "icon_coin", {0, 0}, {46, 46}, {16, 14});
    ads->txtAdsRewardCoin = Label(coins, "txtAdsRewardCoin", "0", 34, {1, 0}, {110, 50}, {-10, 12}, kGold);
    // A banner: it slides in from beyond the right edge now and then, stays a while, and
    // slides out again (at once after its video has paid). Placed once the column is laid out.
    UIAnimations* slide = Pops(coins);
    slide->isAutoMoveX = true;
    slide->cooldownShowUp = 12;
    slide->fillTime = 30;
    coins->SetActive(false);
    ads->adsRewardCoin = coins;
}

// The client in training, head and shoulders on a disc in the client button: a still
// picture, drawn again when their body stage or accessories change.
void BuildClientButtonPortrait(HudBuild& b) {
    GameObject* button = b.hudRoot->Find("LeftNav/btnCustomer");
    if (!button) return;
    GameObject* portrait = MakeRect("Portrait", button, kCenter, {104, 104}, {0, 6});
    portrait->SetActive(false);  // shown once it is set up
    ClientPortrait* p = AddClientPortrait(b, portrait, PlayerPrefsSave::CharCurent() == 1 ? 1 : 0);
    p->view->cached = true;
    for (Image* img : portrait->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
    portrait->SetActive(true);
}

namespace {
// How far right of its place the coin banner waits: past the screen's edge.
constexpr float kBannerHidden = 230;

// Lays a column's buttons out from the top, `step` apart, leaving out the ones not shown.
void CloseUp(GameObject* column, std::initializer_list<GameObject*> hidden, float step) {
    float y = 0;
    for (const auto& child : column->children()) {
        if (std::find(hidden.begin(), hidden.end(), child.get()) != hidden.end()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0, y});
        y -= step;
    }
}
}  // namespace

// A button whose dialog this build does not have yet is not shown: a press that does nothing
// reads as a broken game. The columns close up over the gaps.
void HideButtonsWithoutDialogs(HudBuild& b) {
    b.storeButton->SetActive(static_cast<bool>(b.ui->panelStore));
    b.achievementButton->SetActive(b.gymManagement != nullptr);
    b.dailyButton->SetActive(b.gymManagement != nullptr);
    b.fightButton->SetActive(static_cast<bool>(b.ui->popupFight));
    auto hiddenOf = [](GameObject* button) { return button->activeSelf() ? nullptr : button; };
    CloseUp(b.storeButton->parent(), {hiddenOf(b.storeButton)}, 180);
    CloseUp(b.achievementButton->parent(), {hiddenOf(b.achievementButton), hiddenOf(b.dailyButton)}, 180);
    CloseUp(b.fightButton->parent(), {hiddenOf(b.fightButton)}, 200);
    // The coin banner's place in the column is where it slides to; it waits past the edge.
    GameObject* coins = b.ui->itemAds->adsRewardCoin.get();
    UIAnimations* slide = coins->GetComponent<UIAnimations>();
    slide->posTo = coins->transform.localPosition.x;
    coins->transform.localPosition.x += kBannerHidden;
}

// Time-scale controls for development: in the scene only for a development run. Two by two at
// the right edge, under the right column (fight, coin banner, weight readout) and above the
// upgrade panel, clear of both on the shortest canvas.
void BuildDevControls(HudBuild& b) {
    GameObject* dev = MakeRect("DevSpeed", b.hudRoot, kTopRight, {210, 170}, {-20, -880});
    RoundButton("btnSpeedUp", dev, kTopLeft, {100, 80}, {0, 0}, Hex(0x444C6E), "", "", [] { if (Ui()) Ui()->OnClickSpeedUp(); });
    RoundButton("btnSpeedDefault", dev, kTopRight, {100, 80}, {0, 0}, Hex(0x444C6E), "", "",
                [] { if (Ui()) Ui()->OnClickSpeedDefault(); });
    RoundButton("btnSpeedDown", dev, kBottomLeft, {100, 80}, {0, 0}, Hex(0x444C6E), "", "",
                [] { if (Ui()) Ui()->OnClickSpeedDown(); });
    for (auto& [name, text] : {std::pair{"btnSpeedUp", "x+1"}, {"btnSpeedDefault", "x1"}, {"btnSpeedDown", "x-1"}})
        Label(dev->Find(name), "Text", text, 34, kCenter, {100, 80}, {0, 0});
    // The test mode: every coin credit a hundred times; lit while it is on.
    auto* hack = dev->AddComponent<TempHack>();
    Ref<TempHack> h(hack);
    GameObject* hackButton = RoundButton("btnHack", dev, kBottomRight, {100, 80}, {0, 0}, Hex(0x444C6E), "", "",
                                         [h] { if (h) h->ToggleHackClick(); });
    GameObject* lit = Stretch("On", hackButton);
    AddImage(lit, Hex(0x3CCB5A), "roundrect", 20)->raycastTarget = false;
    Label(hackButton, "Text", "x100", 34, kCenter, {100, 80}, {0, 0});
    hack->toggleHack = lit;
}
}  // namespace ironpulse::hud
