/*
 * Text rules for HTTP: checking an address, shortening one for the log, reading a retry delay and
 * formatting a local time. The functions keep no state, and the address functions work on the text
 * alone, without looking up the host.
 */
#include "services/HttpRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace ironpulse::http {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative char values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Where the authority begins: after "http://" or "https://", 0 for any other address.
std::size_t HttpSchemeEnd(const std::string& url) {
    const std::string head = Lower(url.substr(0, 8));
    return head.rfind("http://", 0) == 0 ? 7 : head.rfind("https://", 0) == 0 ? 8 : 0;
}

}  // namespace

bool IsHttpAddress(const std::string& url) {
    const std::size_t schemeEnd = HttpSchemeEnd(url);
    if (schemeEnd == 0) return false;
    // Without a delimiter the count is still huge, and substr stops at the end of the text.
    std::string host = url.substr(schemeEnd, url.find_first_of("/?#", schemeEnd) - schemeEnd);
    if (const auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    // A bracketed IPv6 host keeps its colons: "[::1]:80" becomes "[::1]". With no closing bracket,
    // npos + 1 wraps to 0, leaving an empty host that is refused.
    if (!host.empty() && host[0] == '[') host = host.substr(0, host.find(']') + 1);
    else host = host.substr(0, host.find(':'));
    return !host.empty() && host != "[]";
}

std::string AddressForLog(const std::string& url) {
    const std::size_t sep = url.find("://");
    // A "://" that comes after a slash, "?" or "#" is part of the path or query, not a scheme.
    const bool hasScheme = sep != std::string::npos && sep < url.find_first_of("/?#");
    const std::size_t authorityStart = hasScheme ? sep + 3 : 0;
    const std::size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    const std::size_t pathEnd = std::min(url.find_first_of("?#", authorityEnd), url.size());
    std::string out = hasScheme ? Lower(url.substr(0, authorityStart)) : std::string();
    out.append(authority);
    out.append(url, authorityEnd, pathEnd - authorityEnd);
    if (hasScheme && pathEnd == authorityEnd) out.push_back('/');
    return out;
}

// Accepts a number of seconds or a date, which `readDate` turns into a time, with -1 meaning
// unreadable. The result lies between 0 and kMaxRetryAfterSeconds, or is nullopt for blank or
// unreadable text.
std::optional<long long> RetryAfterSeconds(std::string v, std::time_t (*readDate)(const std::string&)) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    v.erase(v.begin(), std::find_if(v.begin(), v.end(), notSpace));
    v.erase(std::find_if(v.rbegin(), v.rend(), notSpace).base(), v.end());
    if (v.empty()) return std::nullopt;
    if (std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); })) {
        long long seconds = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
        // Digits too many for a long long still mean a long wait, so they give the cap.
        if (ec == std::errc::result_out_of_range) return kMaxRetryAfterSeconds;
        if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
        return std::min(seconds, kMaxRetryAfterSeconds);
    }
    const std::time_t when = readDate(v);
    if (when == -1) return std::nullopt;
    // A date already past gives 0.
    return std::clamp<long long>(static_cast<long long>(when) - static_cast<long long>(std::time(nullptr)), 0,
                                 kMaxRetryAfterSeconds);
}

std::string LocalTimeText(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    // localtime_r fills our own struct, not the static one that localtime shares between callers.
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace ironpulse::http
