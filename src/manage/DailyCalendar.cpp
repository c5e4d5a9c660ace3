/*
 * Decides which calendar day it is, whether that day has been claimed, and carries out a claim.
 * The path runs from the device clock through TrustedUtcNow, which checks it against the uptime
 * noted at the last claim, to LocalDateOf, which gives the local date. The class holds no state of
 * its own: Claim writes the keys that the next check reads, so the instant, the boot id and the
 * uptime must be saved together.
 */
#include "manage/DailyCalendar.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/EventDispatcher.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;
using eng::DateTime;

namespace {

// The UTC instant the rules take for now: the device clock, unless the machine has run on
// since the last claim and the clock no longer agrees with the time that really passed.
DateTime TrustedUtcNow(eng::IClock& clock) {
    const DateTime wall = clock.UtcNow();
    const std::optional<eng::BootTime> boot = clock.SinceBoot();
    if (!boot) return wall;
    const std::string bootAtClaim = Prefs::DailyClaimBoot();
    const double uptimeAtClaim = Prefs::DailyClaimUptime();
    DateTime claimed;
    // The device clock decides when there is no earlier claim to measure from, the machine has
    // restarted, the uptime is lower than the one saved, or the saved time cannot be read.
    if (bootAtClaim.empty() || bootAtClaim != boot->bootId || boot->seconds < uptimeAtClaim ||
        !Prefs::TryParseDateTime(Prefs::DailyClaimTime(), claimed))
        return wall;
    const DateTime expected{claimed.ticks, DateTime::Kind::Utc};
    const DateTime byUptime = expected.AddSeconds(boot->seconds - uptimeAtClaim);
    // Say the claim was at 10:00 with an uptime of 1000 s, and the uptime is now 4600 s: 11:00 is
    // expected. A clock at 11:04 is 240 s off and is believed; one at 11:06 is 360 s off, and
    // 11:00 is used instead.
    if (std::abs(wall.TotalSecondsSince(byUptime)) <= DailyCalendar::kClockSlackSeconds) return wall;
    return byUptime;
}

DateTime LocalDateOf(eng::IClock& clock, const DateTime& utc) {
    // The offset is asked for that very instant. With an offset of 7200 s, 23:30 UTC becomes 01:30
    // and so counts for the next day.
    const DateTime local{utc.ticks + clock.UtcOffsetSeconds(utc) * DateTime::TicksPerSecond, DateTime::Kind::Local};
    return local.Date();
}

}  // namespace

// 9 March 2024 gives 20240309; month and day stay below 100, so two dates never share a number.
int DailyCalendar::DayNumber(const DateTime& date) { return date.year() * 10000 + date.month() * 100 + date.day(); }

DateTime DailyCalendar::Today() {
    eng::IClock& clock = eng::World::Get().clock();
    return LocalDateOf(clock, TrustedUtcNow(clock));
}

std::vector<int> DailyCalendar::ClaimedDays() {
    std::vector<int> days;
    // Reading stops at the end or at the first piece that is not a number; an empty text gives an
    // empty list.
    std::istringstream in(Prefs::DailyClaimedDays());
    for (int d = 0; in >> d;) days.push_back(d);
    return days;
}

bool DailyCalendar::IsClaimedToday() {
    const int today = DayNumber(Today());
    // The date of the last claim, as every version of the save keeps it.
    if (Prefs::GetYear() * 10000 + Prefs::GetMonth() * 100 + Prefs::GetDay() == today) return true;
    const std::vector<int> days = ClaimedDays();
    return std::find(days.begin(), days.end(), today) != days.end();
}

int DailyCalendar::NextSlot() { return std::clamp(Prefs::DayDaily(), 0, kSlots - 1); }

DailyCalendar::ClaimResult DailyCalendar::Claim(const std::vector<DataItemDaily>& table) {
    if (IsClaimedToday()) return ClaimResult::AlreadyClaimedToday;
    const int slot = NextSlot();
    // Checked before the first write, so a refused claim leaves the save untouched.
    if (slot >= static_cast<int>(table.size())) {
        eng::Debug::LogError(std::string("DailyCalendar: Data_Daily has no row for slot ") + std::to_string(slot) +
                             "; nothing is claimed");
        return ClaimResult::NoReward;
    }
    eng::IClock& clock = eng::World::Get().clock();
    const DateTime now = TrustedUtcNow(clock);
    // Taken from the same `now` that is saved below, so the saved date and instant cannot fall on
    // different sides of midnight.
    const DateTime today = LocalDateOf(clock, now);

    const Prefs::Batch batch;  // the claim, its reward and the calendar's keys, saved whole
    Prefs::IsClaimDailyReward(1);
    Prefs::SetDay(today.day());
    Prefs::SetMonth(today.month());
    Prefs::SetYear(today.year());
    EventDispatcher::Instance()->PostEvent(EventID::OnUseItemDay, table[static_cast<std::size_t>(slot)]);
    Prefs::DayGame(today.day());
    Prefs::ReciveDay(today.month(), slot);
    // After slot 4 the calendar starts again at slot 0.
    Prefs::DayDaily(slot < kSlots - 1 ? slot + 1 : 0);
    Prefs::TotalDayClaimed(Prefs::TotalDayClaimed() + 1);

    Prefs::DailyClaimTime(now);
    const std::optional<eng::BootTime> boot = clock.SinceBoot();
    // Without a boot time no id is kept, and TrustedUtcNow then goes by the device clock.
    Prefs::DailyClaimBoot(boot ? boot->bootId : std::string());
    Prefs::DailyClaimUptime(boot ? boot->seconds : 0);
    std::vector<int> days = ClaimedDays();
    days.push_back(DayNumber(today));
    // Drops the oldest entries: with 9 days in the list, the first goes and 8 remain.
    if (days.size() > kDaysKept) days.erase(days.begin(), days.end() - kDaysKept);
    std::string text;
    for (int d : days) {
        if (!text.empty()) text += ' ';
        text += std::to_string(d);
    }
    Prefs::DailyClaimedDays(text);
    return ClaimResult::Claimed;
}

}  // namespace ironpulse
