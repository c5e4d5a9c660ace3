#pragma once
// The rules of the five-slot daily calendar, apart from any dialog: which calendar day it is,
// whether today may still be claimed, and the claim itself (one action: every key in one store
// batch, the reward through OnUseItemDay).
//
// One claim per calendar day, where "today" is the device's local date checked against the
// machine's time since boot:
// - The claim keeps the instant it counted at and the time since boot then. While the machine
//   has not restarted, today is that instant plus the time that really passed since, whenever
//   the device clock disagrees with it by more than a few minutes: moving the clock forward
//   (or back) changes no day until the day really changes. After a restart (or where the
//   machine does not tell its time since boot) the device clock is all there is.
// - A day never counts twice: the last days claimed are kept, and a clock set back to one of
//   them finds it claimed. A clock set back to a day not claimed yet may claim it, so setting
//   the clock back never blocks claims for good.
// - Nothing resets the calendar: the next slot and the count of claims survive any clock change.
#include <optional>
#include <string>
#include <vector>

#include "data/records/DataItemDaily.h"
#include "engine/Clock.h"

namespace ironpulse {

class DailyCalendar {
public:
    DailyCalendar() = delete;

    static constexpr int kSlots = 5;
    static constexpr int kDaysKept = 8;                 // claimed days remembered
    static constexpr double kClockSlackSeconds = 300;  // a clock this close to the expected time is believed

    enum class ClaimResult { Claimed, AlreadyClaimedToday, NoReward };

    // Today's local date as the rules count it (midnight, local kind).
    static eng::DateTime Today();
    // "yyyymmdd" of a date, as the claimed days are kept.
    static int DayNumber(const eng::DateTime& date);
    // Today has been claimed already (this day, or a clock set back to a day claimed before).
    static bool IsClaimedToday();
    // The slot the next claim pays, 0 .. kSlots - 1.
    static int NextSlot();
    // Claims today's slot from `table` (row i is slot i): refuses a day already claimed and a
    // slot without a row. On success saves the claim and posts OnUseItemDay with the row, in
    // one store batch.
    static ClaimResult Claim(const std::vector<DataItemDaily>& table);

private:
    static std::vector<int> ClaimedDays();
};

}  // namespace ironpulse
