/*
 * Checks number, time and float text and the offline-time count against tables of exact results.
 * Plain conversions run on their own; the clock tests put a hand-driven clock into a World, where
 * the Util calls find it without being passed it. The offline tests save the current time as text
 * first, then move the clock and ask how many seconds went by.
 */
#include "gym/Util.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerPrefsSave.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

eng::DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return eng::DateTime::FromCivil(y, mo, d, h, mi, s, eng::DateTime::Kind::Utc);
}

TEST(UtilConvert, RoundsHalfToEvenAfterChoosingTheSuffix) {
    struct Row {
        double input;
        const char* text;
    };
    // The suffix is picked from the raw value and rounding comes after: 999960 is below a million,
    // so it becomes 999.96 thousand and prints 1000K, not 1M. 1250 gives 1.25, a tie that goes to
    // the even digit, 1.2K; 1750 gives 1.75 and goes to 1.8K.
    const std::vector<Row> rows = {
        // Below a thousand: whole numbers, half to even.
        {0, "0"}, {0.5, "0"}, {1.5, "2"}, {2.5, "2"}, {-0.4, "0"}, {-2.5, "-2"}, {-1234.5, "-1234"},
        {999, "999"}, {999.4, "999"}, {999.5, "1000"},
        // One decimal below 100 of the unit, none from 100 on.
        {1000, "1K"}, {1234, "1.2K"}, {1250, "1.2K"}, {1750, "1.8K"}, {2250, "2.2K"}, {99750, "99.8K"},
        {100500, "100K"}, {101500, "102K"}, {123456, "123K"}, {999960, "1000K"}, {999999, "1000K"},
        // Where each suffix takes over.
        {1e6, "1M"}, {2500000, "2.5M"}, {1e9, "1B"}, {1e12, "1T"}, {1e15, "1aa"}, {1e18, "1ab"},
        {1.5e20, "150ab"}, {1e21, "1ac"}, {1e90, "1az"},
        // Past the last suffix: the bare quotient, unrounded.
        {1e93, "1000"}, {2.5e93, "2500"}, {1.23456e95, "123456"},
    };
    for (const auto& r : rows) EXPECT_EQ(Util::Convert(r.input), r.text) << r.input;
}

TEST(UtilConvertTime, ShowsTheTwoLargestUnits) {
    struct Row {
        int second;
        const char* text;
    };
    // A second unit of zero is dropped but its separating space stays, so 60 gives "1m " with a
    // trailing blank. 3725 is 1h 2m 5s, and the seconds are cut off, not rounded.
    const std::vector<Row> rows = {
        {0, "0s"},         {59, "59s"},           {60, "1m "},       {61, "1m 1s"},    {3599, "59m 59s"},
        {3600, "1h "},     {3725, "1h 2m"},       {3660, "1h 1m"},   {86399, "23h 59m"}, {86400, "1d "},
        {90000, "1d 1h"},  {90061, "1d 1h"},      {864000, "10d "},  {-30, "-30s"},
    };
    for (const auto& r : rows) EXPECT_EQ(Util::ConvertTime(r.second), r.text) << r.second;
}

class UtilClock : public ::testing::Test {
protected:
    UtilClock() {
        auto c = std::make_unique<eng::ManualClock>(Utc(2026, 3, 5, 22, 10, 20), 3 * 3600);
        // Taken before the move, because c gives up the clock on the next line.
        clock = c.get();
        w.SetClock(std::move(c));
        w.log.SetEcho(false);
    }
    eng::World w;
    eng::ManualClock* clock = nullptr;
};

TEST_F(UtilClock, TimeNowCountsThirtyDayMonthsOfTheLocalClock) {
    // 22:10:20 UTC is 01:10:20 on the 6th at UTC+3.
    EXPECT_EQ(Util::timeNow(), 3 * 2592000 + 6 * 86400 + 1 * 3600 + 10 * 60 + 20);

    // At UTC+3 this is 23:00 on 31 December, 12 * 2592000 + 31 * 86400 + 23 * 3600 = 33865200.
    // Four hours later it is 03:00 on 1 January, only 2689200.
    clock->Set(Utc(2026, 12, 31, 20, 0, 0));
    const int newYearsEve = Util::timeNow();
    clock->Advance(4 * 3600);
    EXPECT_LT(Util::timeNow(), newYearsEve) << "no year in the value: it jumps back";
}

TEST_F(UtilClock, OfflineV2CountsWholeSecondsHalfToEven) {
    const std::string saved = PlayerPrefsSave::DateTimeToText(clock->Now());
    struct Row {
        double away;
        int seconds;
    };
    const std::vector<Row> rows = {
        {0, 0},     {30, 30},   {90.4, 90},  {90.5, 90},  {91.5, 92},         {90.6, 91},
        {-10, -10}, {-2.5, -2}, {-3.5, -4},  {86400.5, 86400}, {3 * 86400 + 7, 3 * 86400 + 7},
    };
    const eng::DateTime start = clock->UtcNow();
    for (const auto& r : rows) {
        // Set from the fixed start, so the rows do not add up. A clock moved back gives a negative
        // count, not zero.
        clock->Set(start.AddSeconds(r.away));
        EXPECT_EQ(Util::OfflineV2(saved), r.seconds) << r.away;
    }
}

TEST_F(UtilClock, OfflineV2MeasuresRealTimeAcrossAZoneChange) {
    const std::string saved = PlayerPrefsSave::DateTimeToText(clock->Now());
    // Ten minutes later the phone has left daylight saving: an hour less on the wall.
    clock->Advance(600);
    // The wall clock goes from 01:10:20 to 00:20:20, so subtracting local times would give -3000.
    clock->SetOffset(2 * 3600);
    EXPECT_EQ(Util::OfflineV2(saved), 600);
}

TEST_F(UtilClock, OfflineV2OfNoTextOrDamagedTextIsZero) {
    EXPECT_EQ(Util::OfflineV2(""), 0);
    EXPECT_EQ(w.log.Count("OfflineV2"), 0);
    EXPECT_EQ(Util::OfflineV2("12x"), 0);
    EXPECT_EQ(w.log.Count("\"12x\""), 1);
}

// A locale whose decimal separator is a comma, as on a German phone.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(UtilConvert, DecimalPointIgnoresTheProgramLocale) {
    // The locale owns the new facet and deletes it. Both texts are made under the comma locale,
    // which is replaced again before the checks so that it cannot affect later output.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string k = Util::Convert(1234), m = Util::Convert(2500000);
    std::locale::global(previous);
    EXPECT_EQ(k, "1.2K");
    EXPECT_EQ(m, "2.5M");
}

}  // namespace
}  // namespace ironpulse

namespace ironpulse {
namespace {

TEST(UtilFloatText, ShortestDecimalThatReadsBackAsTheSameFloat) {
    struct Row { float value; const char* text; };
    // 124.6f is really about 124.5999985, yet the short form is wanted. Negative zero loses its
    // sign.
    const Row rows[] = {{124.6f, "124.6"}, {198.f, "198"}, {32.9f, "32.9"}, {0.f, "0"}, {-0.f, "0"},
                        {3.f, "3"},        {1e6f, "1000000"}, {0.1f, "0.1"}, {-2.5f, "-2.5"}};
    for (const Row& r : rows) EXPECT_EQ(Util::FloatText(r.value), r.text) << r.text;
}

}  // namespace
}  // namespace ironpulse

namespace ironpulse {
namespace {

TEST(UtilAsWritten, ReadsAFloatAsTheDecimalItWasWrittenAs) {
    // Plain widening would give about 1.2000000477, and 38 times that misses 45.6, so the
    // comparisons here are exact.
    EXPECT_EQ(Util::AsWritten(1.2f), 1.2);
    EXPECT_EQ(Util::AsWritten(0.1f), 0.1);
    EXPECT_EQ(38 * Util::AsWritten(1.2f), 45.6);
    EXPECT_EQ(Util::AsWritten(5.f), 5.0);
}

}  // namespace
}  // namespace ironpulse
