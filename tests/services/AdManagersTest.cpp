// The ad managers' promises to their callers: which callbacks run, how often, in which
// order and on which thread, whatever the ads service reports; and that one failed load
// never ends the ads for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/Analytics.h"
#include "services/MobileFullVideo.h"
#include "services/MobileRewardVideoAd.h"
#include "support/FakeAds.h"
#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using testing_support::FakeAd;
using testing_support::FakeAdService;
using testing_support::kFrame;

// Records event names in the order they arrive and drops their parameters.
class EventNames : public IAnalytics {
public:
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>&) override { names.push_back(name); }
    std::vector<std::string> names;
};

class AdManagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        // Set before the managers are created, so that the events of their first requests are
        // recorded too.
        Analytics::SetSink(events);
        holder = eng::GameObject::Create("Ads");
        rewarded = MobileRewardVideoAd::Create(holder, ads, "rewarded-unit", "rewarded-ios");
        full = MobileFullVideo::Create(holder, ads, "full-unit", "full-ios");
        world.Step(kFrame);  // both start and ask for their first ad
    }
    // Detaches the recorder so that events logged after this test don't reach it.
    void TearDown() override { Analytics::SetSink(nullptr); }

    // Gives the newest ad of the format. Once a manager asks for its next ad this is a different
    // object, so tests that go on with a shown ad keep their own pointer.
    FakeAd* Video() const { return ads->Last(AdFormat::Rewarded); }
    FakeAd* Full() const { return ads->Last(AdFormat::Interstitial); }
    void Frame() { world.Step(kFrame); }
    void Advance(float s) { world.Advance(s, kFrame); }
    // Shows a loaded video and records what the caller hears, in order.
    void ShowVideo() {
        Video()->Load();
        // The service's report is queued and reaches the manager in the frame loop, so without
        // this frame the video would not yet count as loaded.
        Frame();
        rewarded->ShowVideoAds([this] { heard.push_back("reward"); }, [this] { heard.push_back("close"); },
                               [this] { heard.push_back("failed"); });
    }
    // Tells only that the event was logged at least once since the set-up, not how often or when.
    bool Logged(const std::string& name) const {
        return std::find(events->names.begin(), events->names.end(), name) != events->names.end();
    }

    eng::World world;
    // Shared with Analytics, so the test can still read the names after handing the recorder over.
    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
    std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
    eng::GameObject* holder = nullptr;
    MobileRewardVideoAd* rewarded = nullptr;
    MobileFullVideo* full = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AdManagersTest, EachManagerRequestsOneAdOfItsUnitAndKeepsAcrossScenes) {
    EXPECT_EQ(MobileRewardVideoAd::instance.get(), rewarded);
    EXPECT_EQ(MobileFullVideo::instance.get(), full);
    // Stops the test here if an ad is missing, because the next lines dereference both.
    ASSERT_TRUE(Video() && Full());
    EXPECT_EQ(Video()->unit, "rewarded-unit");
    EXPECT_EQ(Full()->unit, "full-unit");
    EXPECT_TRUE(Video()->requested && Full()->requested);
    EXPECT_EQ(holder->scene(), &world.scenes.persistentScene());
    EXPECT_TRUE(Logged("fullads_request"));

    // A second rewarded manager leaves the first in charge and asks for nothing.
    MobileRewardVideoAd::Create(eng::GameObject::Create("More"), ads, "other", "other");
    // Gives the second manager the frame in which the first one would have made its request, so
    // that the count of 1 below means something.
    Frame();
    EXPECT_EQ(MobileRewardVideoAd::instance.get(), rewarded);
    EXPECT_EQ(ads->Count(AdFormat::Rewarded), 1);
}

TEST_F(AdManagersTest, NoVideoLoadedCallsOnlyOnFailedBeforeReturning) {
    rewarded->ShowVideoAds([this] { heard.push_back("reward"); }, [this] { heard.push_back("close"); },
                           [this] { heard.push_back("failed"); });
    // Checked before any frame has passed, which proves the call is synchronous. The check after
    // two more seconds proves that nothing follows later.
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});
    EXPECT_TRUE(world.log.Contains("No video available"));
    EXPECT_TRUE(Logged("videoads_show_ready") && Logged("videoads_show_notready"));
    Advance(2);
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});
}

// Whatever order and however often the service reports, a completed video pays once and
// the close comes after the reward; a video closed early never pays.
TEST_F(AdManagersTest, RewardIsPaidOnceAndBeforeTheClose) {
    struct Case {
        const char* name;
        std::vector<std::string> reports;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"reward then close", {"reward", "close"}, {"reward", "close"}},
        {"close then reward", {"close", "reward"}, {"reward", "close"}},
        {"reward twice, close twice", {"reward", "reward", "close", "close"}, {"reward", "close"}},
        {"close twice, reward twice", {"close", "close", "reward", "reward"}, {"reward", "close"}},
        {"closed early", {"close"}, {"close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture. Each uses the ad that the manager requested after the
        // previous show, so only the record needs clearing.
        heard.clear();
        ShowVideo();
        FakeAd* shown = Video();
        // The reports are made without a frame between them, so the manager finds them queued
        // together and must still put the reward first.
        for (const auto& r : c.reports) r == "reward" ? shown->Reward() : shown->Close();
        // A close that comes without a reward is held back for the grace time in case the reward
        // is late. Going 0.1 s past it lets the "closed early" case deliver its close.
        Advance(MobileRewardVideoAd::kLateRewardGrace + 0.1f);
        shown->Reward();  // a report long after the show changes nothing
        shown->Close();
        Advance(1);
        EXPECT_EQ(heard, c.expected);
        EXPECT_FALSE(rewarded->isShowing());
        // The next video is a new ad that has not loaded yet.
        EXPECT_NE(Video(), shown);
        EXPECT_FALSE(rewarded->IsLoaded());
    }
}

TEST_F(AdManagersTest, ServiceReportsFromAnotherThreadReachTheCallerOnTheMainThread) {
    ShowVideo();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    rewarded->ShowVideoAds({}, {}, {});  // a second ask while one plays: refused at once
    // Replaces the callbacks given by ShowVideo with ones that record the thread they run on. The
    // refused ask just above must not disturb the video that is playing.
    rewarded->onComplite = [&] { threads.push_back(std::this_thread::get_id()); };
    rewarded->onClose = [&] { threads.push_back(std::this_thread::get_id()); };
    FakeAd* shown = Video();
    std::thread service([shown] {
        shown->Reward();
        shown->Close();
    });
    // Joining first means both reports are in before the check, so an empty list proves they were
    // queued and not merely late. It also rules out a race on the vector.
    service.join();
    EXPECT_TRUE(threads.empty());  // nothing runs before the frame loop drains the queue
    // The grace time needn't pass here: the reward is already in, so the close follows within two
    // frames.
    Frame();
    Frame();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0], main);
    EXPECT_EQ(threads[1], main);
}

TEST_F(AdManagersTest, FailedLoadsAreRetriedLaterEachTimeUpToAMinute) {
    // The wait starts at 3 s and doubles after each failure. The sixth would be 96 s and is cut to
    // 60, where it stays.
    const std::vector<float> expectedWaits = {3, 6, 12, 24, 48, 60, 60};
    for (float wait : expectedWaits) {
        SCOPED_TRACE(wait);
        const int before = ads->Count(AdFormat::Rewarded);
        Video()->FailLoad();
        Frame();
        // Brackets the moment of the retry: for a wait of 3 s there must be no new request at
        // about 2.9 s and exactly one at about 3.1 s. That new ad is the one that fails in the
        // next round.
        Advance(wait - 0.1f);
        EXPECT_EQ(ads->Count(AdFormat::Rewarded), before) << "asked again too early";
        Advance(0.2f);
        EXPECT_EQ(ads->Count(AdFormat::Rewarded), before + 1) << "not asked again";
    }
    EXPECT_TRUE(Logged("videoads_show_failed"));
    // A load that succeeds starts the count again.
    Video()->Load();
    Frame();
    // The last wait was 60 s, so 3 s here shows that the successful load reset the delay.
    EXPECT_FLOAT_EQ(rewarded->retryDelay(), 3.f);
    EXPECT_TRUE(rewarded->IsLoaded());
}

TEST_F(AdManagersTest, InterstitialContinuationRunsExactlyOnce) {
    int ran = 0;
    // Nothing loaded: at once.
    full->ShowFullNormal([&] { ++ran; });
    EXPECT_EQ(ran, 1);

    struct Case {
        const char* name;
        std::vector<std::string> reports;
    };
    for (const Case& c : std::vector<Case>{{"closed", {"close"}},
                                           {"left the app, then closed", {"leave", "close"}},
                                           {"closed, then a later load failed", {"close", "fail"}}}) {
        SCOPED_TRACE(c.name);
        ran = 0;
        Full()->Load();
        Frame();
        ASSERT_TRUE(full->IsLoaded());
        FakeAd* shown = Full();
        full->ShowFullNormal([&] { ++ran; });
        EXPECT_TRUE(shown->shown);
        // While the ad is on screen the caller's action has to wait. It runs on the first report
        // that ends the show.
        EXPECT_EQ(ran, 0);
        shown->Open();
        Frame();
        for (const auto& r : c.reports) {
            if (r == "close") shown->Close();
            if (r == "leave") shown->LeaveApp();
            // Goes to the ad requested at the close, not to the one shown. Its failure must not
            // run the finished continuation again.
            if (r == "fail") Full()->FailLoad();
            Frame();
            // Checked after every report, so leaving the app must already run the action and the
            // close that follows must not repeat it.
            EXPECT_EQ(ran, 1) << "after " << r;
        }
        Advance(1);
        EXPECT_EQ(ran, 1);
        EXPECT_TRUE(Logged("fullads_show_ready") && Logged("fullads_show") && Logged("fullads_finish"));
        EXPECT_NE(Full(), shown) << "the next interstitial is requested at the close";
        EXPECT_TRUE(shown->destroyed);
    }
}

TEST_F(AdManagersTest, InterstitialThatCannotShowLetsTheActionGoOn) {
    Full()->Load();
    Frame();
    // Makes the fake throw when it is asked to show. The manager must absorb the exception and run
    // the action before returning, or the player would be stuck.
    Full()->throwOnShow = true;
    int ran = 0;
    full->ShowFullNormal([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Logged("fullads_show_failed"));
    EXPECT_FALSE(full->isShowing());
}

TEST_F(AdManagersTest, RemoteMinimumGapSpacesInterstitialsOut) {
    RemoteFirebase* data = testing_support::LoadBuiltinTables(world);
    ASSERT_TRUE(data->data_Config);
    EXPECT_EQ(data->data_Config->minTimeBetweenFullAds, 0) << "the built-in table sets no limit";
    // Set after the tables are loaded, since the built-in value of 0 puts no gap between ads.
    data->data_Config->minTimeBetweenFullAds = 30;
    int ran = 0;
    // Loads an ad, asks for it and tells whether it really played. A played ad must be closed for
    // its continuation to run, while a refused one runs it at once.
    auto showOne = [&] {
        Full()->Load();
        Frame();
        FakeAd* ad = Full();
        full->ShowFullNormal([&] { ++ran; });
        const bool played = ad->shown;
        if (played) {
            ad->Close();
            Frame();
        }
        return played;
    };
    EXPECT_TRUE(showOne());
    Advance(20);
    EXPECT_FALSE(showOne()) << "20 s after the last one";
    // One run came from the close of the first ad and one from the refusal, so the gap holds back
    // the ad but not the caller's action.
    EXPECT_EQ(ran, 2);
    // 20 + 11 = 31 s since the ad that played. Had the refused ask restarted the gap, only 11 s
    // would have passed and the next one would be refused too.
    Advance(11);
    EXPECT_TRUE(showOne()) << "31 s after the last one";
    EXPECT_EQ(ran, 3);
}

}  // namespace
}  // namespace ironpulse
