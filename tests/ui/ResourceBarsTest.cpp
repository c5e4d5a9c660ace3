// Stamina, water and the day on the small idle gym: the one-second loops, the coin and
// diamond purchases, the cooling-down phase and the day's collect.
#include "ui/ResourceBars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/IdleGym.h"

namespace ironpulse {
namespace {

using testing_support::FakeAd;

// The fixture is itself an idle gym, so the tests use its objects and helpers directly. Nothing
// runs until StartGym, which lets a test write saved values first and have the gym start from
// them.
class ResourceBarsTest : public ::testing::Test, public testing_support::IdleGym {};

TEST_F(ResourceBarsTest, WaterDrainsEverySecondAndStopsTheTrainingWhenEmpty) {
    // Saved before the start, so the first pass already works on it: 2 goes to 1 after one second
    // and to 0 after two. The pass that finds the bar empty is the third, and that one stops the
    // training.
    Prefs::_SetWater(G::MaleScrawny, 2);
    StartGym();
    Advance(2.f);  // two passes: the bar is empty, training goes on until the next one
    EXPECT_FLOAT_EQ(Water(), 0);
    EXPECT_TRUE(gm->_isPracticing);
    Advance(1.f);
    EXPECT_FALSE(gm->_isPracticing);
    EXPECT_FALSE(boy->_waterPractice);
    // Running dry swaps the bottle icon for the ad icon; the two are not shown together.
    EXPECT_TRUE(bars->iconAdsWater->activeSelf());
    EXPECT_FALSE(bars->iconWaterBottles->activeSelf());
    EXPECT_TRUE(bars->isOutOfWater);
    EXPECT_TRUE(bars->animBuyWater->GetBool("show"));
    Advance(10.f);
    EXPECT_FLOAT_EQ(Water(), 0);  // no pass after the training stopped
}

// Running dry in the first 3 s of the scene, the popup waits 1.5 s; later it comes at once.
TEST_F(ResourceBarsTest, TheWaterPopupIsQueuedLaterInTheFirstSecondsOfTheScene) {
    // dryAt lies 0.1 s after the pass that empties the bar, and popupAfter is the further wait,
    // where 0 means the popup is already open at that pass.
    struct Row { float water; float dryAt; float popupAfter; };
    const Row rows[] = {{1, 1.1f, 1.5f}, {4, 4.1f, 0.f}};
    for (const Row& r : rows) {
        // Each row needs a gym of its own because the popup's delay depends on the time since its
        // scene began. The fixture's own gym stays unstarted here.
        testing_support::IdleGym g;
        Prefs::_SetWater(G::MaleScrawny, r.water);
        g.StartGym();
        g.Advance(r.dryAt - 0.1f);
        ASSERT_FLOAT_EQ(g.Water(), 0) << r.water;
        // With water 1 the bar empties after 1 s, inside the first 3 s, so the popup is still
        // closed and opens within the next 1.6 s. With water 4 it empties after 4 s and the popup
        // is open at once, before the following pass stops the training.
        EXPECT_EQ(g.popupWater->gameObject()->activeSelf(), r.popupAfter == 0) << r.water;
        g.Advance(r.popupAfter + 0.1f);
        EXPECT_TRUE(g.popupWater->gameObject()->activeSelf()) << r.water;
        EXPECT_EQ(g.popupWater->textDescription->text, "You are almost dehyrated \n Rehydrate now to continue!");
    }
}

// Every redraw of the empty bar in the first seconds (the start, the loop's pass) used to
// schedule one more automatic popup: closing or paying from the first brought a second one,
// offering diamonds over a bar just filled. It opens once a scene, and only over an empty bar.
TEST_F(ResourceBarsTest, TheAutomaticWaterPopupOpensOnceASceneAndNeverOverABarNoLongerEmpty) {
    struct Row {
        const char* name;
        float at;  // seconds after the start
        std::function<void(testing_support::IdleGym&)> act;
        float water;  // in the bar afterwards
        bool shownOnce;
    };
    const Row rows[] = {
        {"closed", 1.8f, [](testing_support::IdleGym& g) { g.popupWater->btnCloseClick(); }, 0, true},
        {"bought with diamonds", 1.8f, [](testing_support::IdleGym& g) { g.popupWater->btnBuyClick(); }, 45, true},
        {"water bought with coins before it came", 0.5f,
         [](testing_support::IdleGym& g) {
             Prefs::SetMoneyCurent(g.gender(), 1e9);
             g.bars->btnBuyWaterClick();
         },
         4, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testing_support::IdleGym g;
        Prefs::_SetWater(G::MaleScrawny, 0);
        g.StartGym();
        g.bars->StopWaterLoop();  // keep the water where the action leaves it
        int opened = 0;
        bool wasShown = false;
        const auto watch = [&](float seconds) {
            for (float t = 0; t < seconds; t += 0.05f) {
                g.Advance(0.05f);
                const bool shown = g.popupWater->gameObject()->activeSelf();
                opened += shown && !wasShown;
                wasShown = shown;
            }
        };
        watch(0.5f);
        g.bars->UpdateUIImgFillWater();  // a second redraw of the empty bar before the popup came, as the loop's pass makes
        watch(r.at - 0.5f);
        const int price = std::max(1, g.popupWater->currentCostDiamond);
        g.gm->AddDiamond(2 * price);  // enough to be charged twice
        const int diamonds = g.Diamonds();
        r.act(g);
        EXPECT_FLOAT_EQ(g.Water(), r.water);
        wasShown = g.popupWater->gameObject()->activeSelf();
        watch(3.f);  // the bought water (a step of 4) lasts longer
        EXPECT_EQ(opened, r.shownOnce ? 1 : 0);
        EXPECT_FALSE(g.popupWater->gameObject()->activeSelf());
        EXPECT_EQ(g.Diamonds(), r.water == 45 ? diamonds - price : diamonds);  // paid once at most
        EXPECT_TRUE(g.queue->listFunction.empty());  // the queue went on
    }
}

TEST_F(ResourceBarsTest, EachCoinPurchaseAddsOneStepElevenReachFortyFourTheTwelfthCapsAtFortyFive) {
    Prefs::_SetWater(G::MaleScrawny, 0);
    StartGym();
    // One pass over an empty bar is enough to stop the training, which the purchases below must
    // start again.
    Advance(1.1f);
    ASSERT_FALSE(gm->_isPracticing);
    bars->StopWaterLoop();  // the purchases alone, without the drain in between
    // Read once, because the checks below expect all twelve purchases to cost the same.
    const double price = bars->tempCostWater;
    ASSERT_GT(price, 0);
    Prefs::SetMoneyCurent(gender(), 100 * price);
    for (int i = 1; i <= 12; ++i) {
        bars->btnBuyWaterClick();
        // A step is 4 and the bar holds 45: eleven purchases give 44, and the twelfth would give
        // 48 but is cut to 45.
        EXPECT_FLOAT_EQ(Water(), i <= 11 ? 4.f * static_cast<float>(i) : 45.f) << "purchase " << i;
    }
    // The capped twelfth purchase still costs the full price, so 100 - 12 = 88 prices remain. The
    // tolerance scales with the price because twelve subtractions in double can leave a rounding
    // error.
    EXPECT_NEAR(Money(), 88 * price, 1e-9 * price);
    EXPECT_TRUE(gm->_isPracticing);
    const double paid = Money();
    bars->btnBuyWaterClick();  // full: nothing is bought
    EXPECT_DOUBLE_EQ(Money(), paid);
}

TEST_F(ResourceBarsTest, WithoutTheCoinsTheWaterPopupOpensAndNothingIsBought) {
    Prefs::_SetWater(G::MaleScrawny, 20);
    StartGym();
    Prefs::SetMoneyCurent(gender(), 0);
    bars->btnBuyWaterClick();
    EXPECT_TRUE(popupWater->gameObject()->activeSelf());
    EXPECT_EQ(popupWater->textDescription->text, "REFILL 100% NOW");
    // An upper bound rather than an exact value, since the drain may already have taken some of
    // the 20; what must not happen is a gain.
    EXPECT_LE(Water(), 20);
}

TEST_F(ResourceBarsTest, StaminaCoolsDownAtFivePercentNotAboveAndTapsAreFreeMeanwhile) {
    struct Row { float stamina; bool coolsDown; };
    // The limit is inclusive: 5 starts the cooling down and 5.1 does not. The rows alternate so
    // that a phase left over from the row before would show up as a failure.
    const Row rows[] = {{5.f, true}, {5.1f, false}, {0.f, true}, {20.f, false}};
    StartGym();
    for (const Row& r : rows) {
        // Filling the bar ends a running phase; without it the rows after 5 and 0 would still be
        // cooling down when they are checked.
        bars->FullStamina();
        Prefs::_SetStamina(gender(), r.stamina);
        bars->UpdateUIStamina();
        EXPECT_EQ(bars->_isShowAdsStamina, r.coolsDown) << r.stamina;
        EXPECT_EQ(bars->iconAdsStamina->activeSelf(), r.coolsDown) << r.stamina;
        EXPECT_EQ(ui->isShowAdsStamina(), r.coolsDown);
    }
    // Cooling down: a tap costs nothing; after 30 redraws the normal icon returns.
    Prefs::_SetStamina(gender(), 5);
    bars->FullStamina();
    Prefs::_SetStamina(gender(), 5);
    bars->UpdateUIStamina();
    ASSERT_TRUE(bars->_isShowAdsStamina);
    gm->ChangeSpeedAmim();
    EXPECT_FLOAT_EQ(Stamina(), 5);
    // The two checks stand at 29.5 s and 30.5 s, on either side of the thirtieth redraw, so
    // neither depends on the exact frame in which it falls.
    Advance(29.5f);
    EXPECT_TRUE(bars->_isShowAdsStamina);
    Advance(1.f);
    EXPECT_FALSE(bars->_isShowAdsStamina);
    EXPECT_TRUE(bars->iconStamina->activeSelf());
}

TEST_F(ResourceBarsTest, EmptyStaminaOpensItsPopupOnceAndTheButtonOpensItAgain) {
    StartGym();
    Prefs::_SetStamina(gender(), 0);
    bars->UpdateUIStamina();
    EXPECT_TRUE(popupStamina->gameObject()->activeSelf());
    EXPECT_EQ(popupStamina->textDescription->text, "Stamina is Cooling Down \n REFILL 100 % NOW?");
    EXPECT_EQ(popupStamina->currentCostDiamond, data->data_Config->diamondCostFillMuchStamina);
    // The popup has to be closed by hand first, or the next redraw could not show that it stays
    // closed.
    popupStamina->btnCloseClick();
    bars->UpdateUIStamina();
    EXPECT_FALSE(popupStamina->gameObject()->activeSelf());  // once per scene on its own
    // The once-per-scene limit holds for the automatic opening; the button opens the popup again
    // while stamina is still missing.
    bars->btnAdsStaminaClick();
    EXPECT_TRUE(popupStamina->gameObject()->activeSelf());
    bars->FullStamina();
    bars->btnAdsStaminaClick();
    EXPECT_EQ(LastNotice(), "Your stamina is full");
}

TEST_F(ResourceBarsTest, DiamondRefillsPayTheShownPriceOrSayThereAreTooFew) {
    StartGym();
    const int price = data->data_Config->diamondCostFillMuchStamina;
    Prefs::_SetStamina(gender(), 10);
    bars->UpdateUIStamina();
    bars->btnAdsStaminaClick();
    // The lock image is checked after a short run of frames, here and again once the diamonds have
    // been added.
    Advance(0.1f);
    EXPECT_TRUE(popupStamina->imageButtonLock->activeSelf());  // no diamonds yet
    // The handler is called directly, so the lock image does not stand in its way: the purchase
    // itself has to refuse, show the notice and leave the stamina at 10.
    popupStamina->btnBuyClick();
    EXPECT_EQ(LastNotice(), "Not enough diamonds");
    EXPECT_FLOAT_EQ(Stamina(), 10);

    // The 2 extra diamonds show that exactly the price is taken; a purchase that emptied the
    // balance would fail the check below.
    gm->AddDiamond(price + 2);
    Advance(0.1f);
    EXPECT_FALSE(popupStamina->imageButtonLock->activeSelf());
    popupStamina->btnBuyClick();
    EXPECT_FLOAT_EQ(Stamina(), 100);
    EXPECT_EQ(Diamonds(), 2);
    EXPECT_FALSE(popupStamina->gameObject()->activeSelf());

    Prefs::_SetWater(gender(), 30);
    bars->btnAdsWaterClick();
    // This adds exactly the price of the water, so the same 2 diamonds must be left. No time
    // passes before the press, so the purchase has to go by the balance as it is now.
    gm->AddDiamond(data->data_Config->diamondCostFillWater);
    popupWater->btnBuyClick();
    EXPECT_FLOAT_EQ(Water(), 45);
    EXPECT_EQ(Diamonds(), 2);
}

TEST_F(ResourceBarsTest, TheFreeRefillIsOfferedOncePerRunToAClientWhoCanPayForNothing) {
    Prefs::_SetWater(G::MaleScrawny, 0);
    StartGym();
    // The free button appears when neither coins nor diamonds can pay, so the coins are set to
    // zero before the popup opens.
    Prefs::SetMoneyCurent(gender(), 0);
    bars->btnAdsWaterClick();
    ASSERT_TRUE(popupWater->buttonFullWaterFree->activeSelf());
    popupWater->btnFreeClick();
    EXPECT_FLOAT_EQ(Water(), 45);
    EXPECT_TRUE(gm->_isPracticing);
    EXPECT_TRUE(data->isWaterFree);
    // Hidden by hand, so that the second opening has to decide afresh whether to offer the free
    // refill.
    popupWater->gameObject()->SetActive(false);
    Prefs::_SetWater(gender(), 0);
    bars->btnAdsWaterClick();
    EXPECT_FALSE(popupWater->buttonFullWaterFree->activeSelf());
    popupWater->btnFreeClick();  // a stale press pays nothing more
    EXPECT_FLOAT_EQ(Water(), 0);
}

TEST_F(ResourceBarsTest, BarColoursFollowTheFractionAndExactlyHalfKeepsTheLastOne) {
    struct Row { float water; eng::Color colour; };
    StartGym();
    // With the loop stopped, each row is drawn from exactly the water it writes.
    bars->StopWaterLoop();
    // The order of the rows matters. 22.5 of 45 is exactly half and changes no colour, so it keeps
    // colorFull after 45 and colorUp30 after 20. The others choose by fraction: 20/45 is about
    // 0.44 and 9/45 is 0.2.
    const Row rows[] = {{45, bars->colorFull},   {22.5f, bars->colorFull}, {20, bars->colorUp30},
                        {22.5f, bars->colorUp30}, {9, bars->colorDown30},  {0, bars->colorDown30}};
    for (const Row& r : rows) {
        Prefs::_SetWater(gender(), r.water);
        bars->UpdateUIImgFillWater();
        EXPECT_EQ(bars->imgFillWater->color, r.colour) << r.water;
    }
}

TEST_F(ResourceBarsTest, TheDayFillsOnlyWhileTrainingAndAFullDayWaitsForItsCollect) {
    StartGym();
    // A day of five seconds can be filled within the test.
    gm->timeFullDay = 5;
    ui->UpdateDayGame();
    EXPECT_EQ(bars->txtDayGame->text, "DAY 1");
    // The extra 0.05 s puts the check just after the third pass instead of on it.
    Advance(3.05f);
    EXPECT_FLOAT_EQ(Prefs::_GetTimeDayGame(gender()), 3);
    // Pausing the exercise freezes the day at 3 without resetting it; after the training resumes,
    // two more seconds bring it to 5.
    gm->ContinueEx(false);
    Advance(2.f);
    EXPECT_FLOAT_EQ(Prefs::_GetTimeDayGame(gender()), 3);
    gm->ContinueEx(true);
    Advance(2.f);
    EXPECT_FLOAT_EQ(Prefs::_GetTimeDayGame(gender()), 5);
    EXPECT_TRUE(bars->objRecice->activeSelf());
    // Another whole day's length must neither push the time past 5 nor wrap it round to a new day.
    Advance(5.f);
    EXPECT_FLOAT_EQ(Prefs::_GetTimeDayGame(gender()), 5);  // stopped until collected
}

}  // namespace
}  // namespace ironpulse
