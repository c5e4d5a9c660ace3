// The idle loop's bars and dialogs as built for the game, checked where a player would see
// parts collide or a button lose its shape: the day's collect button, the item popup's
// diamond button in either face, the free water refill and the body-score window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerPrefsSave.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "gym/GameManager.h"
#include "ui/ItemAds.h"
#include "ui/PopupItemDialog.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"

#include "support/HudTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using eng::Rect;
using Type = EnumGame::TypeRewardVideoAd;

class IdleDialogsLayoutTest : public testing_support::BuiltHudTest {
protected:
    Rect RectAt(const std::string& path) const {
        GameObject* g = built.canvas->Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? RectOf(g) : Rect{};
    }
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

// The button pulses while it waits: at its largest too.
TEST_F(IdleDialogsLayoutTest, TheDaysCollectButtonStaysInItsPillClearOfTheButtonsAroundIt) {
    const Rect rest = RectAt("HUD/Resources/Day/objRecice");
    const auto* pulse = built.canvas->Find("HUD/Resources/Day/objRecice")->GetComponent<UIAnimations>();
    ASSERT_NE(pulse, nullptr);
    const float peak = pulse->isScalingUpAndDown ? pulse->scaleToPos.x / pulse->scaleOffset : 1.f;
    const Rect collect{rest.center().x - rest.width * peak / 2, rest.center().y - rest.height * peak / 2,
                       rest.width * peak, rest.height * peak};
    EXPECT_TRUE(Inside(collect, RectAt("HUD/Resources/Day")));
    EXPECT_FALSE(Overlap(collect, RectAt("HUD/Resources/Day/iconDay")));
    for (const char* other : {"HUD/RightNav/adsRewardCoin", "HUD/Resources/Stamina", "HUD/TopBar/btnSetting"})
        EXPECT_FALSE(Overlap(collect, RectAt(other))) << other;
}

// The popup gives the diamond button its "affordable" or "locked" face at its native size:
// either way it keeps the size it was built with, its diamond and price on it.
TEST_F(IdleDialogsLayoutTest, TheItemPopupsDiamondButtonKeepsItsShapeAffordableOrNot) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    w.Advance(0.1f);
    GameObject* root = built.canvas->Find("Popups/PopupItem");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<PopupItemDialog>();
    const std::string button = "Popups/PopupItem/Window/btnDiamond";
    auto sizeOf = [&] { return built.canvas->Find(button)->GetComponent<eng::RectTransform>()->size(); };
    const eng::Vector2 size = sizeOf();  // its own size: the window pops in scaled
    for (int diamonds : {0, 50}) {
        PlayerPrefsSave::SetDiamondCurent(gm->gender(), diamonds);
        root->SetActive(true);
        popup->Open(Type::ItemX2MoneyPlay);
        w.Step(testing_support::kFrame);
        EXPECT_FLOAT_EQ(sizeOf().x, size.x) << diamonds << " diamonds";
        EXPECT_FLOAT_EQ(sizeOf().y, size.y) << diamonds << " diamonds";
        const Rect now = RectAt(button);
        EXPECT_TRUE(Inside(RectAt(button + "/Icon"), now)) << diamonds << " diamonds";
        EXPECT_TRUE(Inside(RectAt(button + "/textCost"), now)) << diamonds << " diamonds";
        EXPECT_FALSE(Overlap(now, RectAt("Popups/PopupItem/Window/btnAds")));
    }
}

// Both kinds, as opened: the icon under the header, then the sentence, the buttons and the
// decline in that order without touching, all inside the window, and neither a blank band
// under the header nor the decline on the bottom edge.
TEST_F(IdleDialogsLayoutTest, TheItemAndDayPopupsSpreadTheirPartsOverTheWindowWithAMarginBelow) {
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    w.Advance(0.1f);
    GameObject* root = built.canvas->Find("Popups/PopupItem");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<PopupItemDialog>();
    const std::string window = "Popups/PopupItem/Window";
    for (Type type : {Type::ItemX2MoneyPlay, Type::X5MoneyDay}) {
        const bool day = type == Type::X5MoneyDay;
        root->SetActive(true);
        popup->Open(type);
        w.Advance(2.f);  // the pop-in done and the decline shown
        const Rect frame = RectAt(window);
        const Rect icon = RectAt(window + "/IconHolder/icon");
        const Rect text = RectAt(window + "/txtDecriptions");
        const Rect ads = RectAt(window + "/btnAds");
        const Rect decline = RectAt(window + "/btnNothank");
        std::vector<Rect> column{icon, text};
        if (day) column.push_back(RectAt(window + "/textEarned"));
        column.push_back(ads);
        column.push_back(decline);
        for (std::size_t i = 0; i < column.size(); ++i) {
            EXPECT_TRUE(Inside(column[i], frame)) << day << " part " << i;
            if (i > 0) {
                EXPECT_LE(column[i].yMax(), column[i - 1].yMin() + 1) << day << " part " << i;
            }
        }
        const float header = 100;  // the title's plate over the window's top
        EXPECT_LT(frame.yMax() - header - icon.yMax(), 130.f) << day;
        EXPECT_GT(decline.yMin() - frame.yMin(), 50.f) << day;
        EXPECT_LT(decline.yMin() - frame.yMin(), 160.f) << day;
        if (!day) {
            EXPECT_FALSE(Overlap(ads, RectAt(window + "/btnDiamond")));
        }
        root->SetActive(false);
    }
}

// The settings rows start just under the header and end a margin above the window's edge.
TEST_F(IdleDialogsLayoutTest, TheSettingsRowsFillTheirWindowFromUnderTheHeader) {
    const std::string window = "Popups/PanelSetting/Window";
    const Rect frame = RectAt(window);
    const Rect first = RectAt(window + "/Music"), last = RectAt(window + "/Vibration");
    EXPECT_TRUE(Inside(first, frame));
    EXPECT_TRUE(Inside(last, frame));
    EXPECT_LT(frame.yMax() - first.yMax(), 130.f);
    EXPECT_LT(last.yMin() - frame.yMin(), 90.f);
}

// The boost's panel tells its whole seconds left as its bar empties, and goes with the bar.
TEST_F(IdleDialogsLayoutTest, TheBoostPanelCountsItsSecondsDownWithTheBarAndHidesAtTheEnd) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->timeUseItemAdsAutoTap = 30;
    w.Advance(0.1f);
    ItemAds* ads = built.uiController->itemAds.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->txtTimeItem.get(), nullptr);
    const Rect panel = RectAt("HUD/uiUseItem");
    ads->ShowInfoUseItemAds(Type::ItemAutoTap);
    w.Step(testing_support::kFrame);
    EXPECT_EQ(ads->txtTimeItem->text, "0:30");
    EXPECT_TRUE(Inside(RectAt("HUD/uiUseItem/txtTime"), panel));
    EXPECT_FALSE(Overlap(RectAt("HUD/uiUseItem/txtTime"), RectAt("HUD/uiUseItem/bgFill")));
    struct Case { float after; const char* shows; };
    for (const Case c : {Case{5.f, "0:25"}, Case{5.5f, "0:20"}, Case{18.6f, "0:01"}}) {
        w.Advance(c.after);
        EXPECT_EQ(ads->txtTimeItem->text, c.shows);
        EXPECT_TRUE(ads->uiUseItem->activeInHierarchy());
    }
    w.Advance(1.5f);
    EXPECT_FALSE(ads->uiUseItem->activeSelf());
    // A second boost starts its own count, not the rest of the first.
    ads->ShowInfoUseItemAds(Type::ItemAutoTap);
    w.Advance(10.f);
    EXPECT_EQ(ads->txtTimeItem->text, "0:20");
}

// Each boost's pill says what it boosts, beside its seconds and clear of the bar.
TEST_F(IdleDialogsLayoutTest, TheBoostPanelNamesWhatIsBoosted) {
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    w.Advance(0.1f);
    ItemAds* ads = built.uiController->itemAds.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->txtItemName.get(), nullptr);
    for (const auto& [type, name] : {std::pair{Type::ItemX2MoneyPlay, "x2"}, std::pair{Type::ItemAutoTap, "AUTO"},
                                     std::pair{Type::ItemWater, "WATER"}}) {
        ads->ShowInfoUseItemAds(type);
        w.Step(testing_support::kFrame);
        EXPECT_EQ(ads->txtItemName->text, name);
        const Rect label = RectAt("HUD/uiUseItem/txtItemName");
        EXPECT_TRUE(Inside(label, RectAt("HUD/uiUseItem")));
        EXPECT_FALSE(Overlap(label, RectAt("HUD/uiUseItem/txtTime")));
        EXPECT_FALSE(Overlap(label, RectAt("HUD/uiUseItem/bgFill")));
    }
}

TEST_F(IdleDialogsLayoutTest, TheFreeWaterRefillLiesInItsWindowBetweenTheTextAndTheOffers) {
    const std::string window = "Popups/PopupWater/Window";
    const Rect free = RectAt(window + "/buttonFullWaterFree");
    EXPECT_TRUE(Inside(free, RectAt(window)));
    for (const char* part : {"/textDescription", "/btnAds", "/btnDiamond"})
        EXPECT_FALSE(Overlap(free, RectAt(window + part))) << part;
}

// Every part of both panels inside the window, and the window ending a margin below the
// lowest, not a blank half-screen further on.
TEST_F(IdleDialogsLayoutTest, TheBodyScoreWindowHoldsItsGaugesWithAMarginBelow) {
    const std::string window = "Popups/PanelBodyScore/Window";
    const Rect frame = RectAt(window);
    for (const char* panel : {"/objStatisBoy", "/objStatisGirl"}) {
        float lowest = frame.yMax();
        for (const auto& gauge : built.canvas->Find(window + panel)->children())
            for (const auto& part : gauge->children()) {
                const Rect r = RectOf(part.get());
                EXPECT_TRUE(Inside(r, frame)) << panel << " " << gauge->name << "/" << part->name;
                lowest = std::min(lowest, r.yMin());
            }
        EXPECT_LT(lowest - frame.yMin(), 160.f) << panel;
    }
}

}  // namespace
}  // namespace ironpulse
