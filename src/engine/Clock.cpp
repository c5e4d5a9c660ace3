/*
 * Turns 100 ns tick counts into calendar fields and back, and reads the machine's time. Building a
 * date goes from civil fields to days since 1970 to ticks; the date getters run the same path
 * backwards and recompute it on each call. The time-of-day getters need only the remainder within
 * a day. Both clocks hand out these tick values, local time being UTC plus an offset in seconds.
 */
#include "engine/Clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace eng {

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at its end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days; the adjustment for negative years rounds down, which
    // keeps yoe in 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the days from 0000-03-01 to 1970-01-01. For 2026-01-01: era 5, yoe 25, doy 306,
    // doe 9437, giving 20454.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365: doe 9437 gives (9437 - 6) / 365 = 25.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
int64_t UnixDays(int64_t ticks) {
    int64_t t = ticks - DateTime::UnixEpochTicks;
    int64_t days = t / DateTime::TicksPerDay;
    // Division truncates toward zero, so an instant before 1970 needs this step down: one tick
    // before the epoch is day -1, not 0.
    if (t % DateTime::TicksPerDay < 0) --days;
    return days;
}
int64_t TicksOfDay(int64_t ticks) {
    int64_t r = ticks % DateTime::TicksPerDay;
    return r < 0 ? r + DateTime::TicksPerDay : r;
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, Kind kind) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Fields are summed without range checks, so hour 24 becomes midnight of the next day.
    int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return {UnixEpochTicks + secs * TicksPerSecond, kind};
}

DateTime DateTime::FromUnixSeconds(double seconds, Kind kind) {
    return {UnixEpochTicks + static_cast<int64_t>(seconds * TicksPerSecond), kind};
}

int DateTime::year() const { int y, m, d; CivilFromDays(UnixDays(ticks), y, m, d); return y; }
int DateTime::month() const { int y, m, d; CivilFromDays(UnixDays(ticks), y, m, d); return m; }
int DateTime::day() const { int y, m, d; CivilFromDays(UnixDays(ticks), y, m, d); return d; }
int DateTime::hour() const { return static_cast<int>(TicksOfDay(ticks) / (3600 * TicksPerSecond)); }
int DateTime::minute() const { return static_cast<int>(TicksOfDay(ticks) / (60 * TicksPerSecond) % 60); }
int DateTime::second() const { return static_cast<int>(TicksOfDay(ticks) / TicksPerSecond % 60); }
int DateTime::dayOfYear() const {
    int y = year();
    return static_cast<int>(UnixDays(ticks) - DaysFromCivil(y, 1, 1)) + 1;
}
int DateTime::dayOfWeek() const {
    int64_t d = UnixDays(ticks);  // 1970-01-01 was a Thursday
    // Adding 7 keeps the sum positive for days before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3,
    // Wednesday.
    return static_cast<int>(((d % 7) + 7 + 4) % 7);
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
    return buf;
}

ManualClock::ManualClock(DateTime utcNow, int64_t offsetSeconds) : utc_(utcNow), offset_(offsetSeconds) {
    // Shared by all manual clocks in the process, so no two constructed this way get the same boot
    // id.
    static std::atomic<int> boots{0};
    bootId_ = "manual-" + std::to_string(++boots);
}

std::optional<BootTime> SystemClock::SinceBoot() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The kernel's boot identifier and the time since boot, suspended time included.
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    if (!std::getline(file, id) || id.empty()) return std::nullopt;
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return std::nullopt;
    return BootTime{id, static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9};
#else
    return std::nullopt;
#endif
}

DateTime SystemClock::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks100ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {DateTime::UnixEpochTicks + ticks100ns, DateTime::Kind::Utc};
}

int64_t SystemClock::UtcOffsetSeconds(const DateTime& utc) {
    std::time_t t = static_cast<std::time_t>((utc.ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
    // The offset is looked up for the given instant, so it follows daylight saving changes.
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

DateTime SystemClock::Now() {
    // One reading serves both the time and its offset, so they belong to the same instant.
    DateTime u = UtcNow();
    return {u.ticks + UtcOffsetSeconds(u) * DateTime::TicksPerSecond, DateTime::Kind::Local};
}

}  // namespace eng
