// The desktop's simulated ads as a tester uses them: videos load after a delay, play on
// a screen above everything, pay only when watched to the end, and the fill setting
// decides whether anything loads at all.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/AdScene.h"
#include "services/MobileFullVideo.h"
#include "services/MobileRewardVideoAd.h"
#include "services/SimulatedAdPlayer.h"
#include "services/SimulatedAdService.h"
#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using testing_support::kFrame;

// Runs the ad managers on simulated time, with counters for the callbacks of a rewarded video.
class SimulatedAdServiceTest : public ::testing::Test {
protected:
    // Must come first in a test: it creates the service and the managers, whose static instances
    // the tests then use.
    void Start(SimulatedAdFill fill) {
        world.log.SetEcho(false);
        ads = std::make_shared<SimulatedAdService>(fill, [] { return BuildAdOverlay(); });
        GameContext context;
        context.ads = ads;
        context.adUnits = {"r", "r-ios", "i", "i-ios"};
        EnsureAdManagers(context);
        // Runs past the load delay, with 0.1 s to spare for frame rounding. With Fill, both kinds
        // of video are loaded when Start returns.
        world.Advance(ads->timing.loadDelay + 0.1f, kFrame);
    }
    // Clicks as a player would, through the pointer queue. A failed ASSERT leaves only this
    // helper; the calling test runs on.
    void Click(const std::string& path) {
        eng::GameObject* g = world.FindByPath(path);
        ASSERT_TRUE(g && g->activeInHierarchy()) << path << " is not there to click";
        eng::Vector2 p;
        ASSERT_TRUE(eng::EventSystem::ScreenCenter(g, p));
        // Press and release are given a frame each, so the UI sees them as two separate events.
        world.input.QueuePointerDown(p);
        world.Step(kFrame);
        world.input.QueuePointerUp(p);
        world.Step(kFrame);
    }
    // A missing object counts as inactive, so a misspelt path would satisfy EXPECT_FALSE. The
    // tests also expect the video path to be active at some point.
    bool Active(const std::string& path) const {
        eng::GameObject* g = world.FindByPath(path);
        return g && g->activeInHierarchy();
    }
    // The counters add up over several viewings in one test: closes is 2 after the second video.
    void Watch() {
        MobileRewardVideoAd::instance->ShowVideoAds([this] { ++rewards; }, [this] { ++closes; }, [this] { ++failures; });
    }

    eng::World world;
    std::shared_ptr<SimulatedAdService> ads;
    int rewards = 0, closes = 0, failures = 0;
};

// Two viewings: one closed halfway, which pays nothing, and one watched to the end.
TEST_F(SimulatedAdServiceTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    Start(SimulatedAdFill::Fill);
    ASSERT_TRUE(MobileRewardVideoAd::instance->IsLoaded());

    Watch();
    world.Step(kFrame);
    EXPECT_TRUE(Active("AdsOverlay/Video"));
    EXPECT_EQ(world.FindByPath("AdsOverlay/Video/Screen/txtTitle")->GetComponent<eng::Text>()->text, "REWARDED VIDEO");
    world.Advance(ads->timing.rewardedLength / 2, kFrame);
    Click("AdsOverlay/Video/btnClose");
    world.Advance(1, kFrame);
    EXPECT_FALSE(Active("AdsOverlay/Video"));
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);

    world.Advance(ads->timing.loadDelay + 0.1f, kFrame);
    ASSERT_TRUE(MobileRewardVideoAd::instance->IsLoaded()) << "a new video loads after the close";
    Watch();
    // Half a second past the end the reward is in, but closes is still 1 from the first viewing.
    world.Advance(ads->timing.rewardedLength + 0.5f, kFrame);
    EXPECT_EQ(rewards, 1) << "paid at the end, before the close";
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Active("AdsOverlay/Video")) << "the video waits for its close";
    Click("AdsOverlay/Video/btnClose");
    world.Advance(1, kFrame);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(failures, 0);
}

// The game continues only after the close, not when the button appears.
TEST_F(SimulatedAdServiceTest, InterstitialCanBeClosedAfterAFewSeconds) {
    Start(SimulatedAdFill::Fill);
    ASSERT_TRUE(MobileFullVideo::instance->IsLoaded());
    int continued = 0;
    MobileFullVideo::instance->ShowFullNormal([&] { ++continued; });
    world.Step(kFrame);
    EXPECT_TRUE(Active("AdsOverlay/Video"));
    EXPECT_FALSE(Active("AdsOverlay/Video/btnClose"));
    world.Advance(ads->timing.interstitialClosableAfter + 0.1f, kFrame);
    EXPECT_EQ(continued, 0);
    Click("AdsOverlay/Video/btnClose");
    world.Step(kFrame);
    EXPECT_FALSE(Active("AdsOverlay/Video"));
    EXPECT_EQ(continued, 1);
}

// The big countdown and the line under the screen tell the same wait: to the close button
// of an interstitial (then the number goes), to the reward of a rewarded video.
TEST_F(SimulatedAdServiceTest, TheCountdownAndTheLineBelowItTellTheSameWait) {
    Start(SimulatedAdFill::Fill);
    auto text = [&](const char* path) { return world.FindByPath(path)->GetComponent<eng::Text>()->text; };
    const char* countdown = "AdsOverlay/Video/Screen/txtCountdown";
    const char* status = "AdsOverlay/Video/txtStatus";
    const float closable = ads->timing.interstitialClosableAfter;
    ASSERT_LT(closable, ads->timing.interstitialLength);
    MobileFullVideo::instance->ShowFullNormal([] {});
    float at = 0;
    for (const float t : {0.2f, closable - 1.5f, closable - 0.3f}) {
        world.Advance(t - at, kFrame);
        at = t;
        const std::string shown = std::to_string(static_cast<int>(std::ceil(closable - t)));
        EXPECT_EQ(text(countdown), shown) << "at " << t << " s";
        EXPECT_EQ(text(status), "You can close this ad in " + shown + " s") << "at " << t << " s";
    }
    world.Advance(closable + 0.3f - at, kFrame);
    EXPECT_EQ(text(countdown), "") << "a number after the ad can be closed";
    EXPECT_EQ(text(status), "You may close this ad now.");
    Click("AdsOverlay/Video/btnClose");
    world.Advance(ads->timing.loadDelay + 0.1f, kFrame);

    ASSERT_TRUE(MobileRewardVideoAd::instance->IsLoaded());
    Watch();
    world.Advance(ads->timing.rewardedLength - 2.5f, kFrame);
    EXPECT_EQ(text(countdown), "3") << "to the reward";
    world.Advance(3, kFrame);
    EXPECT_EQ(text(countdown), "0");
    EXPECT_EQ(text(status), "Reward earned! Close the video to collect it.");
}

// Adds a fill setting as parameter, so the same test runs for each setting that loads nothing.
class SimulatedAdsWithoutFill : public SimulatedAdServiceTest,
                                public ::testing::WithParamInterface<SimulatedAdFill> {};

TEST_P(SimulatedAdsWithoutFill, NeverShowAVideo) {
    Start(GetParam());
    world.Advance(30, kFrame);  // through a few retries
    EXPECT_FALSE(MobileRewardVideoAd::instance->IsLoaded());
    EXPECT_FALSE(MobileFullVideo::instance->IsLoaded());
    // More than 2 means at least three failed loads: the first and two retries.
    EXPECT_GT(world.log.Count("MobileRewardVideoAd: no video loaded"), 2) << "retried";
    Watch();
    // No frame is stepped after Watch(), so the failure must be reported within the call itself.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Active("AdsOverlay/Video"));
    int continued = 0;
    MobileFullVideo::instance->ShowFullNormal([&] { ++continued; });
    // With nothing to show, the game must continue at once, or it would wait for a close that
    // never comes.
    EXPECT_EQ(continued, 1);
}

INSTANTIATE_TEST_SUITE_P(NoFillOrFail, SimulatedAdsWithoutFill,
                         ::testing::Values(SimulatedAdFill::NoFill, SimulatedAdFill::Fail));

TEST(SimulatedAdFillText, ParsesTheThreeSettings) {
    EXPECT_EQ(ParseSimulatedAdFill("fill"), SimulatedAdFill::Fill);
    EXPECT_EQ(ParseSimulatedAdFill("nofill"), SimulatedAdFill::NoFill);
    EXPECT_EQ(ParseSimulatedAdFill("fail"), SimulatedAdFill::Fail);
    // Matching is case-sensitive, and unknown text gives no value instead of a default.
    EXPECT_EQ(ParseSimulatedAdFill("Fill"), std::nullopt);
}

}  // namespace
}  // namespace ironpulse
