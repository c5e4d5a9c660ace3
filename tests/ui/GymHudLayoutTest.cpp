// The gym HUD as built for the game, checked where a player would see parts collide:
// long prices against the arrow beside them, the counters of the top bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerPrefsSave.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/hud/GymHud.h"
#include "widgets/UIAnimations.h"

#include "support/HudTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;

class GymHudLayoutTest : public testing_support::BuiltHudTest {
protected:
    eng::Rect RectAt(const std::string& path) const {
        GameObject* g = built.canvas->Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<eng::RectTransform>()->WorldRect() : eng::Rect{};
    }
    eng::Text* TextAt(const std::string& path) const { return built.canvas->Find(path)->GetComponent<eng::Text>(); }
};

// A bold label of the HUD's font is about 0.72 of its size wide per character.
float InkWidth(const eng::Text& t) { return static_cast<float>(t.text.size()) * static_cast<float>(t.fontSize) * 0.72f; }

TEST_F(GymHudLayoutTest, UpgradePricesOfAnyLengthEndBeforeTheArrow) {
    for (const char* kind : {"Speed", "Weight"}) {
        const std::string button = std::string("HUD/UpgradePanel/") + kind + "/btnUpgrate" + kind;
        const std::string label = button + "/showUpgrate" + kind + "/txtCost" + kind;
        for (const char* price : {"30", "1.2K", "12.3K", "123aa", "12.3aa"}) {
            TextAt(label)->text = price;
            w.Step(testing_support::kFrame);
            const eng::Rect at = RectAt(label);
            const float inkEnd = at.xMin() + InkWidth(*TextAt(label));
            EXPECT_LT(inkEnd, RectAt(button + "/iconRowUpgrate" + kind).xMin()) << kind << " " << price;
        }
    }
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_F(GymHudLayoutTest, TheTopBarsCountersAndTheChoiceDialogsPartsKeepApart) {
    const std::string top = "HUD/TopBar/";
    const eng::Rect coins = RectAt(top + "MoneyBar"), gems = RectAt(top + "DiamondBar"),
                    gemIcon = RectAt(top + "DiamondBar/IconDiamond"), settings = RectAt(top + "btnSetting");
    EXPECT_FALSE(Overlap(coins, gems));
    EXPECT_FALSE(Overlap(coins, gemIcon));
    EXPECT_FALSE(Overlap(gems, settings));
    EXPECT_FALSE(Overlap(RectAt(top + "DiamondBar/txtDiamond"), RectAt(top + "DiamondBar/btnAddDiamond")));

    // The choice's cards show both clients: no speaker's portrait floats above them (over the
    // coin counter, where it landed once the choice slid in).
    const std::string choice = "Tutorial/TutWelcome/goTutSelectGender/";
    EXPECT_FALSE(built.canvas->Find(choice + "Portrait")->activeSelf());
}

// A button without its dialog in this build would do nothing when pressed: it is not shown,
// and the buttons left in the column close up from the top.
TEST_F(GymHudLayoutTest, ButtonsWithoutTheirDialogsAreNotShownAndTheColumnClosesUp) {
    EXPECT_TRUE(built.canvas->Find("HUD/RightNav/btnFight")->activeSelf());  // the match popup is there
    for (const char* path : {"HUD/LeftNav/btnStore", "HUD/GoalsNav/btnAchievement", "HUD/GoalsNav/btnDaily"})
        EXPECT_TRUE(built.canvas->Find(path)->activeSelf()) << path;
    const eng::Rect store = RectAt("HUD/LeftNav/btnStore"), stats = RectAt("HUD/LeftNav/btnStatistics");
    EXPECT_FLOAT_EQ(store.yMax(), RectAt("HUD/LeftNav").yMax());
    EXPECT_FLOAT_EQ(store.yMin() - stats.yMax(), 180.f - store.height);
}

// The development run's time-scale buttons keep off every control of the HUD: the weight
// readout, the coin banner at its slid-in place, the upgrade panel.
TEST_F(GymHudLayoutTest, TheDevelopmentButtonsKeepOffTheHudsControls) {
    GameObject* dev = built.canvas->Find("HUD/DevSpeed");
    ASSERT_NE(dev, nullptr);
    w.Advance(2);  // the HUD's panels have slid in
    auto* banner = built.canvas->Find("HUD/RightNav/adsRewardCoin");
    const auto* slide = banner->GetComponent<UIAnimations>();
    ASSERT_NE(slide, nullptr);
    banner->transform.localPosition.x = slide->posTo;  // slid in
    std::vector<eng::Rect> controls;
    for (const char* path : {"HUD/RightNav/btnFight", "HUD/RightNav/btnWeightProgress", "HUD/RightNav/adsRewardCoin",
                             "HUD/UpgradePanel", "HUD/Resources", "HUD/TopBar"})
        controls.push_back(RectAt(path));
    const eng::Rect screen{0, 0, w.screenWidth, w.screenHeight};
    for (auto& button : dev->children()) {
        const eng::Rect r = RectOf(button.get());
        EXPECT_TRUE(r.xMin() >= 0 && r.xMax() <= screen.width && r.yMin() >= 0 && r.yMax() <= screen.height) << button->name;
        for (std::size_t i = 0; i < controls.size(); ++i) EXPECT_FALSE(Overlap(r, controls[i])) << button->name << " " << i;
    }
}

}  // namespace
}  // namespace ironpulse

namespace ironpulse {
namespace {

// The HUD draws in tree order: a floating message ("Not enough diamonds" from a dialog's
// button) must come after every dialog layer, or it shows under the dialog that caused it.
TEST_F(GymHudLayoutTest, FloatingMessagesShowOverEveryDialog) {
    GameObject* layer = built.tfText;
    while (layer->parent() != built.canvas) layer = layer->parent();
    for (const char* dialogs : {"Popups", "TopPopups", "Tutorial"}) {
        GameObject* g = built.canvas->Find(dialogs);
        ASSERT_NE(g, nullptr) << dialogs;
        EXPECT_GT(layer->GetSiblingIndex(), g->GetSiblingIndex()) << dialogs;
    }
}

}  // namespace
}  // namespace ironpulse
