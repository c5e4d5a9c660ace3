#pragma once
// Rules the game's HTTP requests keep, whatever carries them (libcurl on the desktop, the
// page's fetch in a browser): which addresses are taken, how an address stands in a log, how
// a Retry-After is read and how a time is shown.
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace ironpulse::http {

// An http or https address (either case) with a host.
bool IsHttpAddress(const std::string& url);

// The address as it may stand in a log: without user name, password, query and fragment,
// where an access key could ride; the scheme in lower case, "/" for an empty path.
std::string AddressForLog(const std::string& url);

// The longest throttle a Retry-After is taken for.
inline constexpr long long kMaxRetryAfterSeconds = 365LL * 24 * 3600;

// Seconds to wait from a Retry-After value: delta-seconds, or an HTTP date that `readDate`
// turns into a time (-1 when it cannot read it); at most a year, never below 0. Nothing for an
// empty or unreadable value.
std::optional<long long> RetryAfterSeconds(std::string value, std::time_t (*readDate)(const std::string&));

// Local date and time as the remote configuration reports them ("2026-06-01 10:00:00").
std::string LocalTimeText(std::chrono::system_clock::time_point when);

}  // namespace ironpulse::http
