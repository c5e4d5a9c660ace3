// The achievement and daily dialogs as the gym's HUD builds them: when the calendar opens by
// itself, what its slots and its claim button show, and the achievement rows and their badge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "data/records/DataItemAchivement.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "manage/GymManagement.h"
#include "scenes/hud/GymHud.h"
#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using eng::DateTime;
using eng::GameObject;
using Prefs = PlayerPrefsSave;
using testing_support::kFrame;

// One start of the gym's HUD on 5 March 2026, after `before` has set the saved state.
struct Start {
    eng::World w;
    RemoteFirebase* data = nullptr;
    hud::GymHud built;

    explicit Start(const std::function<void(RemoteFirebase&)>& before = {}) {
        w.log.SetEcho(false);
        w.SetClock(std::make_unique<eng::ManualClock>(DateTime::FromCivil(2026, 3, 5, 12, 0, 0, DateTime::Kind::Utc)));
        data = testing_support::LoadBuiltinTables(w);
        Prefs::FirtOpen(2);
        Prefs::isShowTutorial(1);
        Prefs::isTutUpgradeSpeed(1);
        if (before) before(*data);
        built = hud::BuildGymHud();
        w.Step(kFrame);
    }
    GameObject* Find(const std::string& path) const { return built.canvas->Find(path); }
    bool Shown(const std::string& path) const { return Find(path)->activeInHierarchy(); }
    std::string TextAt(const std::string& path) const { return Find(path)->GetComponent<eng::Text>()->text; }
    bool CalendarOpen() const { return Shown("Popups/PopupDaily"); }
};

TEST(GymManagementTest, TheCalendarOpensByItselfOnlyOnAnUnclaimedDayOfALaterRun) {
    struct Case {
        const char* what;
        std::function<void(RemoteFirebase&)> before;
        bool opens;
    };
    const Case cases[] = {
        {"a new day", {}, true},
        {"the run of the first choice", [](RemoteFirebase&) { Prefs::FirtOpen(1); }, false},
        {"back from a fight", [](RemoteFirebase& r) { r.isIngame = true; }, false},
        {"before the first guided upgrade", [](RemoteFirebase&) { Prefs::isTutUpgradeSpeed(0); }, false},
        {"after five claims", [](RemoteFirebase&) { Prefs::TotalDayClaimed(5); }, false},
        {"today claimed", [](RemoteFirebase&) { Prefs::SetYear(2026), Prefs::SetMonth(3), Prefs::SetDay(5); }, false},
        {"a day claimed before (clock set back)",
         [](RemoteFirebase&) {
             Prefs::SetYear(2026), Prefs::SetMonth(3), Prefs::SetDay(9);
             Prefs::IsClaimDailyReward(1);
         },
         true},
    };
    for (const Case& c : cases) {
        Start gym(c.before);
        EXPECT_EQ(gym.CalendarOpen(), c.opens) << c.what;
    }
    // The run of the first choice moves it on, and a reload in that run still opens nothing.
    Start first([](RemoteFirebase&) { Prefs::FirtOpen(1); });
    EXPECT_EQ(Prefs::FirtOpen(), 2);
    EXPECT_TRUE(first.data->isFirstChoiceRun);
}

TEST(GymManagementTest, TheCalendarShowsItsFiveDaysTodayAndWhatWasClaimed) {
    Start gym([](RemoteFirebase&) { Prefs::DayDaily(1); });
    ASSERT_TRUE(gym.CalendarOpen());
    const std::string days = "Popups/PopupDaily/Window/Days/";
    struct Slot {
        const char* name;
        const char* reward;  // the plain layout's text, or the bonus layout's with its diamonds
        const char* bonus;
    };
    for (const Slot& s : {Slot{"Day1", "+2.5K", nullptr}, Slot{"Day2", "+45", "+2"}, Slot{"Day3", "30s", nullptr},
                          Slot{"Day4", "30s", "+5"}, Slot{"Day5", "+20", nullptr}}) {
        const std::string slot = days + s.name;
        EXPECT_EQ(gym.TextAt(slot + "/txtDay"), std::string("DAY ") + s.name[3]);
        if (s.bonus) {
            EXPECT_FALSE(gym.Shown(slot + "/rewardObject")) << s.name;
            EXPECT_EQ(gym.TextAt(slot + "/rewardBonusObject/textRewardBonusItem"), s.reward) << s.name;
            EXPECT_EQ(gym.TextAt(slot + "/rewardBonusObject/textRewardBonusDiamond"), s.bonus) << s.name;
        } else {
            EXPECT_FALSE(gym.Shown(slot + "/rewardBonusObject")) << s.name;
            EXPECT_EQ(gym.TextAt(slot + "/rewardObject/txtReward"), s.reward) << s.name;
        }
    }
    EXPECT_TRUE(gym.Shown(days + "Day1/recived"));
    EXPECT_TRUE(gym.Shown(days + "Day2/eff")) << "today's slot glows";
    EXPECT_FALSE(gym.Shown(days + "Day3/eff"));
    EXPECT_TRUE(gym.Shown("Popups/PopupDaily/Window/btnReceive"));

    GymManagement::Instance->btnLaimDayClick();
    EXPECT_FALSE(gym.CalendarOpen());
    EXPECT_EQ(Prefs::DayDaily(), 2);
    // Opened again from its button the same day, it says so instead of offering a claim.
    GymManagement::Instance->btnDailyClick();
    EXPECT_TRUE(gym.CalendarOpen());
    EXPECT_FALSE(gym.Shown("Popups/PopupDaily/Window/btnReceive"));
    EXPECT_EQ(gym.TextAt("Popups/PopupDaily/Window/objReceived/txtReciveDay"), "RECEIVED");
    EXPECT_TRUE(gym.Shown(days + "Day2/recived"));
    GymManagement::Instance->btnLaimDayClick();
    EXPECT_EQ(Prefs::DayDaily(), 2);
    EXPECT_EQ(Prefs::TotalDayClaimed(), 1);
}

TEST(GymManagementTest, AchievementRowsFollowTheirCountersAndTheBadgeCallsWhenOneCanBeClaimed) {
    Start gym([](RemoteFirebase&) {
        eng::World::Get().prefs().SetString("MissionAchivement1", "150");
        Prefs::TotalDayClaimed(5);
    });
    const std::string rows = "Popups/PopupAchivement/Window/List/Content/";
    EXPECT_EQ(gym.TextAt(rows + "ItemAchi0/txtName"), "Unlock 1 new exercises");
    EXPECT_EQ(gym.TextAt(rows + "ItemAchi0/txtMission"), "0/1");
    EXPECT_EQ(gym.TextAt(rows + "ItemAchi1/txtMission"), "100/100");
    EXPECT_EQ(gym.TextAt(rows + "ItemAchi1/btnRecive/Text"), "5");
    EXPECT_TRUE(gym.Find(rows + "ItemAchi0/btnLock")->activeSelf());
    EXPECT_TRUE(gym.Find(rows + "ItemAchi1/btnRecive")->activeSelf());
    EXPECT_TRUE(gym.Find(rows + "ItemAchi1/IconHolder/effIcon")->activeSelf());
    EXPECT_TRUE(gym.Shown("HUD/GoalsNav/btnAchievement/iconNew"));

    // The rows stand one under the other inside the window.
    const auto rect = [&](const std::string& p) { return gym.Find(p)->GetComponent<eng::RectTransform>()->WorldRect(); };
    EXPECT_LE(rect(rows + "ItemAchi1").yMax(), rect(rows + "ItemAchi0").yMin());

    // With the dialog open, a count shows at once.
    GymManagement::Instance->btnAchivementClick();
    EventDispatcher::Instance()->PostEvent(EventID::OnUpDateAchive, MessagerAchivement{0, 1});
    EXPECT_EQ(gym.TextAt(rows + "ItemAchi0/txtMission"), "1/1");
    eng::World::Get().prefs().SetString("MissionAchivement0", "0");
    eng::World::Get().prefs().SetString("MissionAchivement1", "10");
    GymManagement::Instance->ReLoadAchivement();
    EXPECT_FALSE(gym.Shown("HUD/GoalsNav/btnAchievement/iconNew"));
    EXPECT_TRUE(gym.Find(rows + "ItemAchi1/btnLock")->activeSelf());
}

// A table longer than the window shows: the list clips the rows below it (they neither show nor
// take presses there), a drag brings them up without pressing the row it starts on, the list
// stops at the last row, and it opens at the top again.
TEST(GymManagementTest, ALongAchievementListScrollsByDragAndStopsAtItsEnds) {
    Start gym([](RemoteFirebase& d) {
        for (int id = 2; id < 9; ++id) {
            DataItemAchivement row = d.dataItemAchivements[1];
            row.idAchi = id;
            d.dataItemAchivements.push_back(row);
        }
        Prefs::TotalDayClaimed(5);
    });
    eng::World& w = eng::World::Get();
    const std::string rows = "Popups/PopupAchivement/Window/List/Content/";
    const auto rect = [&](const std::string& p) { return gym.Find(p)->GetComponent<eng::RectTransform>()->WorldRect(); };
    const auto hits = [&](eng::Vector2 p, const std::string& path) {
        eng::Graphic* hit = w.events().Raycast(w, p);
        for (GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->parent())
            if (g == gym.Find(path)) return true;
        return false;
    };
    GymManagement::Instance->btnAchivementClick();
    w.Advance(0.6f);
    const eng::Rect list = rect("Popups/PopupAchivement/Window/List");
    ASSERT_NE(gym.Find(rows + "ItemAchi8"), nullptr);
    EXPECT_GE(rect(rows + "ItemAchi0").yMax(), list.yMax() - 30) << "the first row sits at the top";
    EXPECT_LE(rect(rows + "ItemAchi0").yMax(), list.yMax() - 5) << "and its rounded top is not clipped";
    EXPECT_LT(rect(rows + "ItemAchi8").yMax(), list.yMin()) << "the last row starts below the list";
    const eng::Vector2 last = rect(rows + "ItemAchi8/btnLock").center();
    EXPECT_FALSE(hits(last, rows + "ItemAchi8")) << "a clipped row takes no press";

    // A long drag up from a row's button: the rows follow, the button is not pressed on release,
    // and the list comes back to rest with the last row at its bottom.
    const eng::Vector2 start = rect(rows + "ItemAchi2/btnLock").center();
    w.input.QueuePointerDown(start);
    w.Step(kFrame);
    for (int i = 1; i <= 20; ++i) {
        w.input.QueuePointerMove({start.x, start.y + 60.f * static_cast<float>(i)});
        w.Step(kFrame);
    }
    EXPECT_FALSE(hits({start.x, start.y + 1200}, rows)) << "the rows take no release during a drag";
    w.input.QueuePointerUp({start.x, start.y + 1200});
    w.Step(kFrame);
    w.Advance(0.5f);
    const eng::Rect end = rect(rows + "ItemAchi8");
    EXPECT_NEAR(end.yMin(), list.yMin() + 10, 1.5f) << "the list rests at its last row";
    const eng::Vector2 now = rect(rows + "ItemAchi8/btnLock").center();
    EXPECT_TRUE(hits(now, rows + "ItemAchi8/btnLock")) << "the row brought up takes presses";

    // Closed and opened again, it starts at the top.
    GymManagement::Instance->btnCloseClick(gym.Find("Popups/PopupAchivement"));
    w.Advance(0.5f);
    GymManagement::Instance->btnAchivementClick();
    w.Advance(0.6f);
    EXPECT_LT(rect(rows + "ItemAchi8").yMax(), list.yMin());
}

}  // namespace
}  // namespace ironpulse
