// Fly-in items, boosts, the item and day popups and the rewarded-video callbacks on the
// small idle gym, with a video service the test steers.
#include "ui/ItemAds.h"

#include <gtest/gtest.h>

#include "support/IdleGym.h"

namespace ironpulse {
namespace {

using testing_support::FakeAd;

// Fixture for the tests below: it is itself an IdleGym, so they use its members and helpers
// directly. Time moves only through Advance, so the waits in the tests are chosen to fall just
// before or after a popup, countdown or coin flight they check.
class ItemAdsTest : public ::testing::Test, public testing_support::IdleGym {
protected:
    // Returns the visible fly-in item, or null when none is up. Two visible at once fail the test
    // through EXPECT, but the loop goes on and the last one found is returned.
    MouseDownItemAds* Shown() const {
        MouseDownItemAds* shown = nullptr;
        for (MouseDownItemAds* f : flyIns)
            if (f->gameObject()->activeSelf()) {
                EXPECT_EQ(shown, nullptr) << "two items at once";
                shown = f;
            }
        return shown;
    }
    // Fills the day so its collect button shows.
    void FinishDay() {
        // Sets the day's elapsed time straight to its full length instead of playing through it;
        // the button is then expected within 1.1 s of the update.
        Prefs::_SetTimeDayGame(gender(), static_cast<float>(gm->timeFullDay));
        ui->UpdateDayGame();
        Advance(1.1f);
        // ASSERT_TRUE needs a void function, and its failure leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(bars->objRecice->activeSelf());
    }
    double DayMoney() { return gm->GetMoneyDay(); }
    void LetCoinsLand() { Advance(1.2f); }
};

TEST_F(ItemAdsTest, LowWaterBringsTheWaterItemLowStaminaTheStaminaItemOtherwiseOneOfTheRest) {
    // An item of -1 stands for any index from 2 up. The first two rows hold the limits: water
    // 13.5, which is 30% of the full 45, still counts as low and wins although stamina is low too,
    // while 13.6 does not; stamina 30 is low and 30.1 is not.
    struct Row { float water, stamina; int item; };
    const Row rows[] = {{13.5f, 10, 0}, {13.6f, 30, 1}, {13.6f, 30.1f, -1}, {45, 100, -1}};
    StartGym();
    for (const Row& r : rows) {
        Prefs::_SetWater(gender(), r.water);
        Prefs::_SetStamina(gender(), r.stamina);
        // The item of the previous row is still up here, so this call must also put it away, or
        // Shown() reports two at once.
        ads->ShowItemAds();
        MouseDownItemAds* shown = Shown();
        ASSERT_NE(shown, nullptr);
        if (r.item >= 0) EXPECT_EQ(ads->rd, r.item) << r.water << " " << r.stamina;
        else EXPECT_GE(ads->rd, 2);
        EXPECT_EQ(shown, flyIns[static_cast<std::size_t>(ads->rd)]);
    }
}

TEST_F(ItemAdsTest, AnItemCrossesAlongItsPathAndTheNextComesAMinuteLater) {
    StartGym();
    Advance(10.f);  // the first item comes 10 s after the start
    MouseDownItemAds* first = Shown();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->transform().position().x, 0, 10);
    Advance(10.f);
    // The path runs from x 0 to 1000 in about 20 s, so 10 s after the start the item is near the
    // middle.
    EXPECT_NEAR(first->transform().position().x, 500, 30);
    Advance(10.5f);
    EXPECT_NEAR(first->transform().position().x, 1000, 1);  // stays at the end
    EXPECT_NEAR(first->transform().position().y, 1200, 1);
    // This is 70.5 s after the start: the second item came at 70 s and at 50 units a second has
    // moved about 25, within the tolerance of 40.
    Advance(40.f);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NEAR(Shown()->transform().position().x, 0, 40);  // a new crossing from the start
}

TEST_F(ItemAdsTest, TappingAnItemOpensItsOfferAndDiamondsStartTheBoostWithItsCountdown) {
    StartGym();
    // Index 3 is the same in flyIns and in listItemAds, which the name and price checks below rely
    // on. The item is switched on by hand because the one that flies in by itself may be another.
    MouseDownItemAds* autoTap = flyIns[3];
    autoTap->gameObject()->SetActive(true);
    autoTap->itemClick();
    Advance(0.1f);
    EXPECT_FALSE(autoTap->gameObject()->activeSelf());
    ASSERT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->typePopupItem, static_cast<int>(Type::ItemAutoTap));
    EXPECT_EQ(item->txtNamePopup->text, data->listItemAds[3].namePopup);
    EXPECT_FALSE(item->txtNothank->gameObject()->activeSelf());
    Advance(1.6f);
    EXPECT_TRUE(item->txtNothank->gameObject()->activeSelf());
    EXPECT_EQ(item->txtNothank->text, "NO THANK!");

    item->btnDiamondClick();
    EXPECT_EQ(LastNotice(), "Not enough diamonds");
    EXPECT_TRUE(item->gameObject()->activeSelf());
    const int price = data->listItemAds[3].diamond;
    // Exactly the price is added, so a balance of 0 after the purchase shows that the refused
    // press took nothing and the second took the price once.
    gm->AddDiamond(price);
    item->btnDiamondClick();
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(gm->useAutotap);
    EXPECT_TRUE(ads->uiUseItem->activeSelf());
    EXPECT_FALSE(flyIns[3]->gameObject()->activeSelf());  // the items of the granted kind go
    // Half of the 30 s boost is over, so the bar is half full; another 15.1 s passes its end.
    Advance(15.f);
    EXPECT_NEAR(ads->imgFill->fillAmount, 0.5f, 0.02f);
    Advance(15.1f);
    EXPECT_FALSE(ads->uiUseItem->activeSelf());
    EXPECT_FALSE(gm->useAutotap);
    EXPECT_NE(Shown(), nullptr);  // the end of a boost brings an item at once
}

TEST_F(ItemAdsTest, TheWaterBoostKeepsTheWaterFullAndASecondOneExtendsIt) {
    StartGym();
    Prefs::_SetWater(gender(), 20);
    // Starts the boost directly, without popup or payment.
    ads->UseItemAds(Type::ItemWater);
    EXPECT_FLOAT_EQ(Water(), 45);
    EXPECT_TRUE(bars->useItemWarter);
    Advance(100.f);
    EXPECT_FLOAT_EQ(Water(), 45);
    ads->UseItemAds(Type::ItemWater);  // the first countdown stops without its end
    // The first boost would have ended at 180 s; this is 185 s from its start and 85 s into the
    // second, so water still at 45 shows that the old ending did not stop the new boost.
    Advance(85.f);                     // the first boost's restart finds the second running
    EXPECT_FLOAT_EQ(Water(), 45);
    EXPECT_TRUE(ads->uiUseItem->activeSelf());
    Advance(100.f);  // 180 s after the second: its countdown ends and the drain resumes
    EXPECT_FALSE(ads->uiUseItem->activeSelf());
    EXPECT_FALSE(bars->useItemWarter);
    Advance(3.f);
    EXPECT_LT(Water(), 45);
}

TEST_F(ItemAdsTest, TheDayPopupPaysTheDayMoneyOnceWhicheverWayItCloses) {
    StartGym();
    const double day = DayMoney();
    ASSERT_GT(day, 0);
    FinishDay();
    bars->btnReceiveDayGameClick();
    Advance(0.1f);
    ASSERT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->txtNothank->text, "RECEIVE");
    EXPECT_FALSE(item->btnDiamond->gameObject()->activeSelf());
    EXPECT_EQ(item->txtDecriptions->text, "Congratulations! You are completed Day 1 of Training.");
    Advance(1.6f);
    const double before = Money();
    // In the day popup the decline button is the one that collects, so pressing it pays the plain
    // day money.
    item->btnNothankClick();
    item->btnNothankClick();  // a second press while it closes pays nothing more
    Advance(0.4f);
    LetCoinsLand();
    EXPECT_DOUBLE_EQ(Money(), before + day);
    EXPECT_FLOAT_EQ(Prefs::_GetDayGame(gender()), 2);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_FALSE(bars->objRecice->activeSelf());
}

TEST_F(ItemAdsTest, ACompletedDayVideoPaysFiveFoldOnceInEveryOrderOfItsCallbacks) {
    enum class Order { RewardThenClose, CloseThenReward, RewardTwice };
    for (Order order : {Order::RewardThenClose, Order::CloseThenReward, Order::RewardTwice}) {
        // A fresh gym for each order, since each pass expects to end on day 2 and so must begin on
        // day 1. Everything goes through g; the fixture's own gym is not started here, and
        // FinishDay would act on that one, so its steps are repeated below.
        testing_support::IdleGym g;
        g.StartGym();
        FakeAd* ad = g.LoadVideo();
        const double day = g.gm->GetMoneyDay();
        Prefs::_SetTimeDayGame(g.gender(), static_cast<float>(g.gm->timeFullDay));
        g.ui->UpdateDayGame();
        g.Advance(1.1f);
        g.bars->btnReceiveDayGameClick();
        g.Advance(0.1f);
        const double before = g.Money();
        g.item->btnAdsClick();
        g.item->btnAdsClick();  // one video per answer
        ASSERT_TRUE(ad->shown);
        // The close may arrive before the reward, so closing alone must not settle the day at its
        // plain money.
        if (order == Order::CloseThenReward) {
            ad->Close();
            ad->Reward();
        } else {
            ad->Reward();
            if (order == Order::RewardTwice) ad->Reward();
            ad->Close();
        }
        g.Advance(2.f);
        // Exact equality catches both a second payment and the plain day money added on top of the
        // multiplied one.
        EXPECT_DOUBLE_EQ(g.Money(), before + day * g.gm->NumAdsPassDay) << static_cast<int>(order);
        EXPECT_FLOAT_EQ(Prefs::_GetDayGame(g.gender()), 2);
        EXPECT_FALSE(g.item->gameObject()->activeSelf());
    }
}

TEST_F(ItemAdsTest, WithoutAVideoTheDayPaysItsPlainMoneyAndTheOfferSaysSo) {
    StartGym();
    const double day = DayMoney();
    FinishDay();
    bars->btnReceiveDayGameClick();
    Advance(0.1f);
    const double before = Money();
    // With no video to show, the press still collects the day, but without the NumAdsPassDay
    // factor, and closes the popup.
    item->btnAdsClick();  // nothing loaded
    EXPECT_EQ(LastNotice(), "No video available");
    LetCoinsLand();
    EXPECT_DOUBLE_EQ(Money(), before + day);
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(ItemAdsTest, AVideoClosedEarlyPaysNothingAndTheCoinButtonPaysItsShownAmount) {
    StartGym();
    FakeAd* ad = LoadVideo();
    const double before = Money();
    ads->btnMoneyAdsClick();
    ad->Close();
    Advance(2.f);
    EXPECT_DOUBLE_EQ(Money(), before);

    // The second try loads its own video. The balance read before the first still serves as the
    // base, because the early close paid nothing.
    ad = LoadVideo();
    ads->btnMoneyAdsClick();
    ad->Reward();
    ad->Close();
    Advance(2.f);
    EXPECT_DOUBLE_EQ(Money(), before + gm->moneyPlaying * gm->NumRewarded);
}

TEST_F(ItemAdsTest, TheDiamondOfferPromisesItsRewardAndPaysItAfterTheVideo) {
    StartGym();
    ui->OnClickButtonDiamond();
    ASSERT_TRUE(diamondOffer->gameObject()->activeSelf());
    const int reward = data->data_Config->diamondRewardShop;
    EXPECT_EQ(diamondOffer->textDiamondReward->text,
              "Watch video to get more " + std::to_string(reward) + " diamonds?");
    FakeAd* ad = LoadVideo();
    diamondOffer->OnClickWatchAds();
    ad->Reward();
    ad->Close();
    Advance(0.6f);
    // The balance is compared with the reward itself, so this relies on the gym starting with no
    // diamonds.
    EXPECT_EQ(Diamonds(), reward);
    EXPECT_FALSE(diamondOffer->gameObject()->activeSelf());

    flyIns[4]->gameObject()->SetActive(true);
    flyIns[4]->OnClickRewardDiamond();
    // The flying item takes its amount from a different config field than the shop offer above, so
    // the earlier reward must not linger in currentDiamondReward.
    EXPECT_EQ(ads->currentDiamondReward, data->data_Config->diamondRewardFlyItem);
    // The icon is optional: it has to be visible only when the dialog has one.
    EXPECT_TRUE(diamondOffer->iconDiamondFly == nullptr || diamondOffer->iconDiamondFly->activeSelf());
}

}  // namespace
}  // namespace ironpulse
