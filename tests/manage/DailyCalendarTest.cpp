// The daily calendar's claim as a game-level action over the real game manager: what one claim
// pays and saves, one claim per calendar day, and a device clock moved forward or back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/PlayerPrefsSave.h"
#include "engine/Clock.h"
#include "manage/DailyCalendar.h"
#include "support/IdleGym.h"

namespace ironpulse {
namespace {

using eng::DateTime;
using eng::ManualClock;
using Prefs = PlayerPrefsSave;
using Result = DailyCalendar::ClaimResult;
using testing_support::IdleGym;

DateTime Utc(int y, int m, int d, int h = 12) { return DateTime::FromCivil(y, m, d, h, 0, 0, DateTime::Kind::Utc); }

struct DailyCalendarTest : ::testing::Test {
    IdleGym gym;
    ManualClock* clock = nullptr;

    void SetUp() override {
        StartClock(Utc(2026, 3, 5));
        gym.StartGym(false);
    }
    // A machine started afresh at `utc` (a new boot: its time since boot starts again).
    void StartClock(DateTime utc, int64_t offset = 0) {
        auto c = std::make_unique<ManualClock>(utc, offset);
        clock = c.get();
        gym.w.SetClock(std::move(c));
    }
    Result Claim() { return DailyCalendar::Claim(gym.data->dataItemDailies); }
    int Day() const { return Prefs::DayDaily(); }
};

TEST_F(DailyCalendarTest, AClaimPaysTodaysSlotSavesTheCalendarAndASecondOneThatDayIsRefused) {
    const double money = gym.Money();
    const int diamonds = gym.Diamonds();
    ASSERT_EQ(Claim(), Result::Claimed);
    EXPECT_DOUBLE_EQ(gym.Money(), money + 2500) << "slot 1 of the built-in calendar: 2500 coins";
    EXPECT_EQ(gym.Diamonds(), diamonds);
    EXPECT_EQ(Day(), 1);
    EXPECT_EQ(Prefs::TotalDayClaimed(), 1);
    EXPECT_EQ(Prefs::IsClaimDailyReward(), 1);
    EXPECT_EQ(Prefs::GetYear() * 10000 + Prefs::GetMonth() * 100 + Prefs::GetDay(), 20260305);
    EXPECT_EQ(Prefs::DayGame(), 5);
    EXPECT_TRUE(Prefs::CheckReciveDay(3, 0));
    EXPECT_TRUE(DailyCalendar::IsClaimedToday());

    clock->Advance(11 * 3600);  // late that evening
    EXPECT_EQ(Claim(), Result::AlreadyClaimedToday);
    EXPECT_DOUBLE_EQ(gym.Money(), money + 2500);
    EXPECT_EQ(Day(), 1);
    EXPECT_EQ(Prefs::TotalDayClaimed(), 1);

    // Past midnight the next slot pays: water and its two bonus diamonds.
    clock->Advance(3600);
    EXPECT_FALSE(DailyCalendar::IsClaimedToday());
    ASSERT_EQ(Claim(), Result::Claimed);
    EXPECT_EQ(gym.Diamonds(), diamonds + 2);
    EXPECT_EQ(Day(), 2);
}

TEST_F(DailyCalendarTest, TheFifthSlotStartsTheCalendarOverAndNothingIsClaimedWithoutItsRow) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Claim(), Result::Claimed) << i;
        clock->Advance(86400);
    }
    EXPECT_EQ(Day(), 0);
    EXPECT_EQ(Prefs::TotalDayClaimed(), 5);

    std::vector<DataItemDaily> shortTable(gym.data->dataItemDailies.begin(), gym.data->dataItemDailies.begin() + 0);
    EXPECT_EQ(DailyCalendar::Claim(shortTable), Result::NoReward);
    EXPECT_TRUE(gym.w.log.Contains("Data_Daily has no row for slot 0"));
    EXPECT_EQ(Prefs::TotalDayClaimed(), 5);
    EXPECT_FALSE(DailyCalendar::IsClaimedToday());
}

TEST_F(DailyCalendarTest, MovingTheClockForwardPaysNoExtraDayWhileTheMachineRunsOn) {
    ASSERT_EQ(Claim(), Result::Claimed);
    // Five days in a minute: the clock set a day on each time, no real day passing.
    for (int i = 1; i <= 5; ++i) {
        clock->Set(Utc(2026, 3, 5 + i));
        clock->Advance(10);
        EXPECT_EQ(Claim(), Result::AlreadyClaimedToday) << "day " << 5 + i;
    }
    EXPECT_EQ(Prefs::TotalDayClaimed(), 1);
    EXPECT_EQ(Day(), 1);
    // A real day later (the clock still five days ahead) exactly one more claim counts.
    clock->Advance(86400);
    EXPECT_EQ(Claim(), Result::Claimed);
    EXPECT_EQ(Claim(), Result::AlreadyClaimedToday);
    EXPECT_EQ(Prefs::TotalDayClaimed(), 2);
}

TEST_F(DailyCalendarTest, SettingTheClockBackNeverCountsADayTwiceNorBlocksClaimsForGood) {
    ASSERT_EQ(Claim(), Result::Claimed);  // 5 March
    // Back to 4 March on the running machine: it is still 5 March, claimed.
    clock->Set(Utc(2026, 3, 4));
    EXPECT_EQ(Claim(), Result::AlreadyClaimedToday);
    // A real day on: 6 March whatever the clock says, and the calendar carries on.
    clock->Advance(86400);
    ASSERT_EQ(Claim(), Result::Claimed);
    EXPECT_EQ(Day(), 2);

    // After a restart with the clock back on a day already claimed: refused.
    StartClock(Utc(2026, 3, 5, 9));
    EXPECT_EQ(Claim(), Result::AlreadyClaimedToday);
    // Back on a day never claimed (even one before the last claim): it counts once, the
    // streak goes on where it was.
    StartClock(Utc(2026, 2, 10));
    ASSERT_EQ(Claim(), Result::Claimed);
    EXPECT_EQ(Day(), 3);
    EXPECT_EQ(Prefs::TotalDayClaimed(), 3);
    EXPECT_EQ(Claim(), Result::AlreadyClaimedToday);
    // Far ahead after a restart, then the clock put right again: claims go on from there.
    StartClock(Utc(2031, 1, 1));
    ASSERT_EQ(Claim(), Result::Claimed);
    StartClock(Utc(2026, 3, 8));
    EXPECT_EQ(Claim(), Result::Claimed);
    EXPECT_EQ(Prefs::TotalDayClaimed(), 5);
}

TEST_F(DailyCalendarTest, TheCalendarDayIsTheLocalOne) {
    // 23:30 UTC is already the next day two hours east.
    StartClock(Utc(2026, 3, 5, 23), 2 * 3600);
    ASSERT_EQ(Claim(), Result::Claimed);
    EXPECT_EQ(Prefs::GetDay(), 6);
    // The year's turn, as the calendar's saved date sees it.
    StartClock(Utc(2026, 12, 31));
    ASSERT_EQ(Claim(), Result::Claimed);
    clock->Advance(86400);
    EXPECT_FALSE(DailyCalendar::IsClaimedToday());
    ASSERT_EQ(Claim(), Result::Claimed);
    EXPECT_EQ(Prefs::GetYear(), 2027);
    EXPECT_EQ(Prefs::GetMonth(), 1);
}

}  // namespace
}  // namespace ironpulse
