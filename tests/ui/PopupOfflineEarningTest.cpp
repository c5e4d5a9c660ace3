// Coins for the time away, on the real gym scene: when the popup opens, what it pays, that
// every way out pays exactly once, and that no clock jump pays more than the time really
// spent away (up to the cap).
#include "ui/PopupOfflineEarning.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gym/GameManager.h"
#include "gym/Util.h"
#include "app/ScriptDriver.h"
#include "scenes/Scenes.h"
#include "services/MobileRewardVideoAd.h"
#include "support/FakeAds.h"
#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
using eng::DateTime;
using testing_support::FakeAd;
using testing_support::FakeAdService;
using testing_support::kFrame;

constexpr const char* kPopup = "Canvas/Popups/PopupOfflineEarning";

// One run of the gym after a time away: the exit time is saved at `leftAt`, the clock
// then reads `backAt` when the gym scene loads.
struct GymRun {
    eng::World w;
    eng::ManualClock* clock = nullptr;
    std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
    RemoteFirebase* data = nullptr;

    GymRun(DateTime leftAt, DateTime backAt) {
        w.log.SetEcho(false);
        auto c = std::make_unique<eng::ManualClock>(leftAt);
        clock = c.get();
        w.SetClock(std::move(c));
        data = testing_support::LoadBuiltinTables(w);
        Prefs::FirtOpen(2);
        Prefs::isTutUpgradeSpeed(1);
        // Five days claimed: the calendar, which would open first and hold the queue, stays shut.
        Prefs::TotalDayClaimed(5);
        Prefs::SetMoneyCurent(G::MaleScrawny, 100);
        Prefs::DateTimeExit(clock->Now());
        clock->Set(backAt);
    }
    void Start() {
        GameContext context;
        context.ads = ads;
        RegisterScenes(w.scenes, context);
        w.scenes.LoadScene(kSceneGym);
        w.Advance(0.6f, kFrame);  // the HUD checks 0.5 s after the scene starts
    }
    PopupOfflineEarning* Popup() const {
        eng::GameObject* g = w.FindByPath(kPopup);
        return g ? g->GetComponent<PopupOfflineEarning>() : nullptr;
    }
    bool PopupShown() const {
        eng::GameObject* g = w.FindByPath(kPopup);
        return g && g->activeInHierarchy();
    }
    std::string Label(const std::string& name) const {
        eng::GameObject* g = w.FindByPath(std::string(kPopup) + "/Window/" + name);
        auto* t = g ? g->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    double Money() const { return Prefs::GetMoneyCurent(G::MaleScrawny); }
    double Income() const { return GameManager::Instance->moneyPlaying; }
    // Lets the coins fly and land.
    void Land() { w.Advance(1.5f, kFrame); }
};

DateTime Utc(int y, int mo, int d, int h, int mi, int s) { return DateTime::FromCivil(y, mo, d, h, mi, s, DateTime::Kind::Utc); }

TEST(PopupOfflineEarning, OpensForHalfAMinuteOrMoreAndPaysFullPeriodsUpToTheCap) {
    const DateTime noon = Utc(2026, 6, 1, 12, 0, 0);
    struct Case {
        const char* name;
        DateTime leftAt;
        double away;  // seconds on the clock between leaving and coming back
        bool popup;
        const char* shownTime;
        int periods;  // of 60 s; the cap is 7200 s
    };
    const std::vector<Case> cases = {
        {"29 s", noon, 29, false, "", 0},
        {"30 s", noon, 30, true, "30s", 0},
        {"119 s", noon, 119, true, "1m 59s", 1},
        {"an hour", noon, 3600, true, "1h ", 60},
        {"three days: the cap", noon, 3 * 86400, true, "2h ", 120},
        {"across new year", Utc(2026, 12, 31, 23, 55, 0), 600, true, "10m ", 10},
        {"clock set back an hour", noon, -3600, false, "", 0},
        {"clock set back past new year", Utc(2027, 1, 1, 0, 5, 0), -600, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GymRun run(c.leftAt, c.leftAt.AddSeconds(c.away));
        run.Start();
        ASSERT_TRUE(run.Popup());
        EXPECT_EQ(run.PopupShown(), c.popup);
        if (!c.popup) continue;
        EXPECT_EQ(run.Label("textOfflineTime"), c.shownTime);
        const double reward = run.Income() * 12.0 * c.periods;
        EXPECT_DOUBLE_EQ(run.Popup()->moneyReward, reward);
        EXPECT_EQ(run.Label("Earning/textOfflineEarning"), Util::Convert(reward));
    }
}

TEST(PopupOfflineEarning, WaitsForTheSpeedTutorialAndStaysShutAfterAFight) {
    const DateTime noon = Utc(2026, 6, 1, 12, 0, 0);
    {
        GymRun run(noon, noon.AddSeconds(3600));
        Prefs::isTutUpgradeSpeed(0);
        run.Start();
        EXPECT_FALSE(run.PopupShown());
    }
    {
        GymRun run(noon, noon.AddSeconds(3600));
        run.data->isIngame = true;
        run.Start();
        EXPECT_FALSE(run.PopupShown());
    }
}

// Every way out of the popup pays exactly once: collect pressed twice, a video that pays,
// one closed early, none loaded.
TEST(PopupOfflineEarning, EveryWayOutPaysExactlyOnce) {
    const DateTime noon = Utc(2026, 6, 1, 12, 0, 0);
    struct Case {
        const char* name;
        const char* video;  // "" no video asked; "watched", "closed early", "none loaded"
        double times;       // the reward paid, in rewards
    };
    for (const Case& c : std::vector<Case>{{"collect twice", "", 1},
                                           {"video watched", "watched", 2},
                                           {"video closed early", "closed early", 1},
                                           {"no video", "none loaded", 1}}) {
        SCOPED_TRACE(c.name);
        GymRun run(noon, noon.AddSeconds(3600));
        run.Start();
        ASSERT_TRUE(run.PopupShown());
        const double start = run.Money(), reward = run.Popup()->moneyReward;
        ASSERT_GT(reward, 0);
        FakeAd* ad = run.ads->Last(AdFormat::Rewarded);
        const std::string video = c.video;
        if (video.empty()) {
            run.Popup()->OnClose();
            run.Popup()->OnClose();
        } else {
            if (video != "none loaded") {
                ad->Load();
                run.w.Step(kFrame);
            }
            run.Popup()->OnWatchAds();
            // Through the HUD's one way to a video, like every other offer, with its log line.
            EXPECT_TRUE(run.w.log.Contains("ads reward diamond OfflineEarning"));
            if (video == "none loaded") {
                EXPECT_NE(ScriptDriver::Dump(run.w).find("No video available"), std::string::npos);
            }
            if (video == "watched") ad->Reward();
            if (video != "none loaded") ad->Close();
            run.w.Advance(MobileRewardVideoAd::kLateRewardGrace + 0.1f, kFrame);
            run.Popup()->OnClose();  // a late press on collect changes nothing
        }
        run.Land();
        EXPECT_FALSE(run.PopupShown());
        // The income ticks on meanwhile: a tick or two either way, far below one reward.
        EXPECT_NEAR(run.Money(), start + c.times * reward, 2.5 * run.Income());
        // Paid time away is used up: the exit time moved to when the coins landed.
        EXPECT_EQ(PopupOfflineEarning::OfflineSeconds(), 0);
    }
}

TEST(PopupOfflineEarning, MarksTheVideoButtonWhileNoVideoIsReady) {
    const DateTime noon = Utc(2026, 6, 1, 12, 0, 0);
    GymRun run(noon, noon.AddSeconds(3600));
    run.Start();
    const std::string marker = std::string(kPopup) + "/Window/btnWatchAds/imageAdNotAvailable";
    ASSERT_TRUE(run.w.FindByPath(marker));
    EXPECT_TRUE(run.w.FindByPath(marker)->activeInHierarchy());
    run.ads->Last(AdFormat::Rewarded)->Load();
    run.w.Advance(1.1f, kFrame);
    EXPECT_FALSE(run.w.FindByPath(marker)->activeInHierarchy());
}

// A clock set back (or an exit time edited into the future) pays nothing that time, but the
// time away then counts from that start: the next absence pays again instead of waiting for the
// clock to reach the saved date, which could be years away.
TEST(PopupOfflineEarning, AnExitTimeAheadOfTheClockPaysNothingOnceAndTheNextAbsencePaysAgain) {
    const DateTime noon = Utc(2026, 6, 1, 12, 0, 0);
    for (const int ahead : {86400, 3 * 365 * 86400}) {
        SCOPED_TRACE(ahead);
        const DateTime back = noon.AddSeconds(-ahead);
        GymRun run(noon, back);
        run.Start();
        EXPECT_FALSE(run.PopupShown());
        EXPECT_TRUE(run.w.log.Contains("lies ahead of the clock; counting the time away from now"));
        EXPECT_EQ(PopupOfflineEarning::OfflineSeconds(), 0);
        run.clock->Set(back.AddSeconds(600));  // away for ten minutes on the same clock
        EXPECT_EQ(PopupOfflineEarning::OfflineSeconds(), 600);
        const double before = run.Money();
        run.Popup()->CheckOfflineEarning();  // as the next start of the gym does
        run.w.Advance(0.1f, kFrame);
        ASSERT_TRUE(run.PopupShown());
        const double reward = run.Popup()->moneyReward;
        EXPECT_GT(reward, 0);
        run.Popup()->OnClose();
        run.Land();
        EXPECT_NEAR(run.Money(), before + reward, 2.5 * run.Income());
    }
}

}  // namespace
}  // namespace ironpulse
