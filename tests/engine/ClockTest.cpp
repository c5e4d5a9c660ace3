// Calendar arithmetic of DateTime (daily rewards and offline earnings count on it),
// the settable clock, and the frame time the world hands out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Clock.h"
#include "engine/World.h"

namespace {

using namespace eng;

// Checks calendar dates, the clocks and frame time against known values. Table rows go from civil
// fields to ticks and back, and a day-by-day walk compares DateTime with a calendar counted
// separately in the test. The manual clock is moved by hand, alone or owned by a World, to tell
// UTC, local time and time since boot apart. The frame tests step a World and read its time
// record, directly or through the static Time calls.
struct CivilCase {
    int y, mo, d, h, mi, s;
    // Counted from 0001-01-01 00:00:00 at ten million a second: the 1969 row, one second before
    // 1970, is exactly 10000000 lower.
    int64_t ticks;
    int dayOfWeek;  // 0 = Sunday
    // Starts at 1, so 29 February is 31 + 29 = 60.
    int dayOfYear;
};

class DateTimeCivil : public ::testing::TestWithParam<CivilCase> {};

TEST_P(DateTimeCivil, KnownInstantsMatchTheirTicksAndFields) {
    const CivilCase& c = GetParam();
    DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTime::Kind::Utc);
    EXPECT_EQ(t.ticks, c.ticks);
    EXPECT_EQ(t.kind, DateTime::Kind::Utc);
    EXPECT_EQ(t.year(), c.y);
    EXPECT_EQ(t.month(), c.mo);
    EXPECT_EQ(t.day(), c.d);
    EXPECT_EQ(t.hour(), c.h);
    EXPECT_EQ(t.minute(), c.mi);
    EXPECT_EQ(t.second(), c.s);
    EXPECT_EQ(t.dayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(t.dayOfYear(), c.dayOfYear);
}

INSTANTIATE_TEST_SUITE_P(
    Instants, DateTimeCivil,
    ::testing::Values(CivilCase{1, 1, 1, 0, 0, 0, 0, 1, 1},
                      CivilCase{1970, 1, 1, 0, 0, 0, 621355968000000000LL, 4, 1},
                      CivilCase{1969, 12, 31, 23, 59, 59, 621355967990000000LL, 3, 365},
                      CivilCase{2000, 1, 1, 0, 0, 0, 630822816000000000LL, 6, 1},
                      CivilCase{2024, 2, 29, 12, 34, 56, 638448068960000000LL, 4, 60},
                      CivilCase{2025, 12, 31, 0, 0, 0, 639027360000000000LL, 3, 365},
                      CivilCase{2026, 1, 1, 0, 0, 0, 639028224000000000LL, 4, 1}));

// Walk day by day over a leap day and over a century year that is not leap.
TEST(DateTime, EveryDayFollowsTheCalendar) {
    // A separate month table, so the walk does not test DateTime against its own arithmetic.
    auto daysIn = [](int y, int m) {
        static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        return m == 2 && leap ? 29 : kDays[m - 1];
    };
    // 1899 leads into 1900, divisible by 100 but not by 400 and so without a leap day; 2023 leads
    // into 2024, which has one.
    for (int startYear : {1899, 2023}) {
        // The first weekday comes from DateTime itself, so the walk proves only that weekdays
        // follow on; the table above pins them to real dates.
        int y = startYear, m = 1, d = 1, weekday = DateTime::FromCivil(startYear, 1, 1).dayOfWeek();
        DateTime t = DateTime::FromCivil(y, m, d, 6, 30, 0);
        // 1098 days cover three full years and run a few days into the fourth, so three year ends
        // are crossed.
        for (int i = 0; i < 3 * 366; ++i) {
            // ASSERT stops at the first wrong day; otherwise one slip would be reported again for
            // each day after it.
            ASSERT_EQ(t.year(), y) << t.ToString();
            ASSERT_EQ(t.month(), m) << t.ToString();
            ASSERT_EQ(t.day(), d) << t.ToString();
            ASSERT_EQ(t.hour(), 6);
            ASSERT_EQ(t.dayOfWeek(), weekday) << t.ToString();
            ASSERT_EQ(t, DateTime::FromCivil(y, m, d, 6, 30, 0));
            // A day is always 86400 seconds here, and the hour check above would catch any shift
            // of the time of day.
            t = t.AddSeconds(86400);
            weekday = (weekday + 1) % 7;
            if (++d > daysIn(y, m)) {
                d = 1;
                if (++m > 12) { m = 1; ++y; }
            }
        }
    }
}

TEST(DateTime, DateTruncatesToMidnightAndTextIsZeroPadded) {
    DateTime t = DateTime::FromCivil(2026, 3, 7, 23, 5, 9);
    EXPECT_EQ(t.ToString(), "2026-03-07 23:05:09");
    EXPECT_EQ(t.Date(), DateTime::FromCivil(2026, 3, 7));
    EXPECT_EQ(t.Date().kind, DateTime::Kind::Local);
    // 82800 + 300 + 9 = 83109 seconds since midnight.
    EXPECT_DOUBLE_EQ(t.TotalSecondsSince(t.Date()), 23 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ToString(), "1970-01-01 00:00:00");
    // The half second must survive the conversion, or taking it off again would miss midnight.
    EXPECT_EQ(DateTime::FromUnixSeconds(1767225600.5).AddSeconds(-0.5), DateTime::FromCivil(2026, 1, 1, 0, 0, 0));
}

// The time since boot is what setting the date cannot move: time passing moves it, a date set
// by hand or set back does not, and each manual clock is a boot of its own.
TEST(ManualClock, TimeSinceBootFollowsTimePassingButNotADateSetByHand) {
    ManualClock clock;
    ASSERT_TRUE(clock.SinceBoot().has_value());
    clock.Advance(90);
    clock.Set(DateTime::FromCivil(2030, 1, 1, 0, 0, 0, DateTime::Kind::Utc));
    clock.Advance(-3600);
    // Only the first Advance counts: neither the jump to 2030 nor the hour taken back changes the
    // 90 seconds.
    EXPECT_DOUBLE_EQ(clock.SinceBoot()->seconds, 90);
    EXPECT_NE(ManualClock().SinceBoot()->bootId, clock.SinceBoot()->bootId);
}

TEST(SystemClock, TimeSinceBootRunsOnWithinOneBoot) {
    SystemClock clock;
    const auto first = clock.SinceBoot();
    if (!first) GTEST_SKIP() << "this machine does not tell its time since boot";
    const auto second = clock.SinceBoot();
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(first->bootId.empty());
    EXPECT_EQ(first->bootId, second->bootId);
    // Two readings in quick succession may be equal, so the second only must not be smaller.
    EXPECT_GE(second->seconds, first->seconds);
    EXPECT_GT(first->seconds, 0);
}

TEST(ManualClock, GivesSetInstantsShiftedByItsOffset) {
    World w;
    auto owned = std::make_unique<ManualClock>(DateTime::FromCivil(2026, 1, 1, 22, 0, 0, DateTime::Kind::Utc), 3 * 3600);
    // The world takes ownership below, so this plain pointer is kept to move the clock afterwards
    // and is good only while the world holds it.
    ManualClock* clock = owned.get();
    w.SetClock(std::move(owned));

    EXPECT_EQ(w.clock().UtcNow().ToString(), "2026-01-01 22:00:00");
    DateTime local = w.clock().Now();
    EXPECT_EQ(local.kind, DateTime::Kind::Local);
    EXPECT_EQ(local.ToString(), "2026-01-02 01:00:00");  // already the next day locally
    EXPECT_EQ(w.clock().UtcOffsetSeconds(w.clock().UtcNow()), 3 * 3600);

    // 36 hours bring UTC to 10:00 on 3 January, which is 13:00 at +3 hours.
    clock->Advance(1.5 * 86400);
    EXPECT_EQ(w.clock().Now().ToString(), "2026-01-03 13:00:00");
    // A new offset leaves the UTC instant alone: the same 10:00 now reads 05:00.
    clock->SetOffset(-5 * 3600);
    EXPECT_EQ(w.clock().Now().ToString(), "2026-01-03 05:00:00");
    // Set takes UTC, so midnight on 1 June is still 19:00 on 31 May five hours behind.
    clock->Set(DateTime::FromCivil(2027, 6, 1, 0, 0, 0, DateTime::Kind::Utc));
    EXPECT_EQ(w.clock().Now().ToString(), "2027-05-31 19:00:00");
}

struct FrameCase {
    const char* name;
    float realDelta;
    float timeScale;
    float deltaTime;
    float unscaledDeltaTime;
};

class FrameTime : public ::testing::TestWithParam<FrameCase> {};

// The order matters for a 1 s frame at half speed: clamped first it gives 1/3, then 1/6; scaled
// first it would be 0.5, clamped to 1/3.
TEST_P(FrameTime, DeltaIsClampedThenScaled) {
    const FrameCase& c = GetParam();
    World w;
    w.time.timeScale = c.timeScale;
    // Two equal steps tell the running totals, which double, from the deltas, which hold one
    // frame.
    w.Step(c.realDelta);
    w.Step(c.realDelta);
    EXPECT_FLOAT_EQ(w.time.deltaTime, c.deltaTime);
    EXPECT_FLOAT_EQ(w.time.unscaledDeltaTime, c.unscaledDeltaTime);
    EXPECT_NEAR(w.time.time, 2.0 * c.deltaTime, 1e-6);
    EXPECT_NEAR(w.time.unscaledTime, 2.0 * c.unscaledDeltaTime, 1e-6);
    EXPECT_EQ(w.time.frameCount, 2);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTime,
    ::testing::Values(FrameCase{"Normal", 1.f / 60, 1, 1.f / 60, 1.f / 60},
                      FrameCase{"StallIsClamped", 2.5f, 1, 1.f / 3, 1.f / 3},
                      FrameCase{"SlowMotion", 0.1f, 0.5f, 0.05f, 0.1f},
                      FrameCase{"Paused", 0.1f, 0, 0, 0.1f},
                      FrameCase{"ClampedAndSlowed", 1.f, 0.5f, 1.f / 6, 1.f / 3},
                      FrameCase{"NegativeIsNoTime", -0.5f, 1, 0, 0},
                      FrameCase{"NotANumberIsNoTime", std::numeric_limits<float>::quiet_NaN(), 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The Time calls name no world; they read and change the one made here. 0.25 s stays under the 1/3
// s clamp, so it arrives whole.
TEST(FrameTime, FacadeReadsTheCurrentWorldAndRefusesNegativeScale) {
    World w;
    w.Step(0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_EQ(Time::frameCount(), 1);
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0);
    // Scale 0 holds game time at 0.25 while unscaled time gains the full second. One Step of 1 s
    // would be clamped to 1/3, so Advance has to spread it over several frames.
    w.Advance(1.f);
    EXPECT_FLOAT_EQ(Time::time(), 0.25f);
    EXPECT_NEAR(Time::unscaledTime(), 1.25f, 1e-4f);
}

}  // namespace
