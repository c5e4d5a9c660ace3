#pragma once
// Wall clock behind a port so tests can set the date. DateTime counts 100 ns ticks
// since 0001-01-01 00:00:00 in the civil calendar, either as UTC or as local wall time.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct DateTime {
    enum class Kind : uint8_t { Utc, Local };
    int64_t ticks = 0;
    Kind kind = Kind::Local;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400LL * TicksPerSecond;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;  // 1970-01-01

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              Kind kind = Kind::Local);
    static DateTime FromUnixSeconds(double seconds, Kind kind = Kind::Utc);
    int year() const; int month() const; int day() const;
    int hour() const; int minute() const; int second() const;
    int dayOfYear() const;
    int dayOfWeek() const;  // 0 = Sunday
    DateTime Date() const { return {ticks - ticks % TicksPerDay, kind}; }
    double TotalSecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / TicksPerSecond;
    }
    DateTime AddSeconds(double s) const { return {ticks + static_cast<int64_t>(s * TicksPerSecond), kind}; }
    std::string ToString() const;  // "2026-12-23 09:30:00"
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
};

// Time since the machine started, which setting its date does not move, and the boot it counts
// from (another boot starts from zero again).
struct BootTime {
    std::string bootId;
    double seconds = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    // Empty where the machine does not tell (then only the wall clock is known).
    virtual std::optional<BootTime> SinceBoot() { return std::nullopt; }
    virtual DateTime UtcNow() = 0;
    // Local wall-clock time (the UTC instant shifted by the zone's offset at that instant).
    virtual DateTime Now() = 0;
    // Offset of local time from UTC, seconds, at the given UTC instant.
    virtual int64_t UtcOffsetSeconds(const DateTime& utc) = 0;
};

class SystemClock final : public IClock {
public:
    std::optional<BootTime> SinceBoot() override;
    DateTime UtcNow() override;
    DateTime Now() override;
    int64_t UtcOffsetSeconds(const DateTime& utc) override;
};

// Settable clock for tests and scripted runs; advances with the world when asked to.
// Advancing is time passing (the time since boot moves too); Set and going back are the date
// being set by hand, which the time since boot does not follow. Each clock is a boot of its own.
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime utcNow = DateTime::FromCivil(2026, 1, 1, 12, 0, 0, DateTime::Kind::Utc),
                         int64_t offsetSeconds = 0);
    std::optional<BootTime> SinceBoot() override { return BootTime{bootId_, sinceBoot_}; }
    DateTime UtcNow() override { return utc_; }
    DateTime Now() override { return {utc_.ticks + offset_ * DateTime::TicksPerSecond, DateTime::Kind::Local}; }
    int64_t UtcOffsetSeconds(const DateTime&) override { return offset_; }
    void Set(DateTime utc) { utc_ = utc; }
    void Advance(double seconds) {
        utc_ = utc_.AddSeconds(seconds);
        if (seconds > 0) sinceBoot_ += seconds;
    }
    void SetOffset(int64_t s) { offset_ = s; }

private:
    DateTime utc_;
    int64_t offset_;
    std::string bootId_;
    double sinceBoot_ = 0;
};

}  // namespace eng
