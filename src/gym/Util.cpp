/*
 * Number and time helpers: short texts for money and durations, the seconds since a saved
 * date-time, and conversions of floats by their shortest decimal form. They keep no state of their
 * own, though some read the world clock or use PlayerPrefsSave for formatting and parsing.
 */
#include "gym/Util.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace ironpulse {

namespace {

// Half to even regardless of the floating-point rounding mode.
double RoundHalfEven(double x) {
    // Halving turns the tie into a plain rounding: 2.5 becomes 1.25, rounds to 1 and gives 2,
    // while 3.5 becomes 1.75, rounds to 2 and gives 4.
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

// Scale, round, scale back: the same steps as the game's rounding to decimals, so
// the same values land on the same side of a boundary.
double RoundHalfEven(double x, int digits) {
    const double p = std::pow(10.0, digits);
    return RoundHalfEven(x * p) / p;
}

}  // namespace

// Divides by growing powers of 1000 until the value drops below 1000, keeping one decimal only
// under 100: 12345 becomes 12.3 and 123456 becomes 123, both with the first suffix.
std::string Util::Convert(double input) {
    if (input < 1000) return PlayerPrefsSave::MoneyToText(RoundHalfEven(input));
    for (std::size_t i = 0; i < format.size(); ++i) {
        double a = input / std::pow(1000.0, static_cast<double>(i + 1));
        if (a < 1000) {
            a = a < 100 ? RoundHalfEven(a, 1) : RoundHalfEven(a);
            return PlayerPrefsSave::MoneyToText(a) + std::string(format[i]);
        }
    }
    return PlayerPrefsSave::MoneyToText(input / std::pow(1000.0, static_cast<double>(format.size())));
}

// Shows at most the two largest units and cuts the rest: 3725 seconds read "1h 2m".
std::string Util::ConvertTime(int second) {
    const int d = second / 86400;
    const int h = second % 86400 / 3600;
    const int m = second % 3600 / 60;
    const int s = second % 60;
    if (d > 0) return std::to_string(d) + "d " + (h > 0 ? std::to_string(h) + "h" : "");
    if (h > 0) return std::to_string(h) + "h " + (m > 0 ? std::to_string(m) + "m" : "");
    if (m > 0) return std::to_string(m) + "m " + (s > 0 ? std::to_string(s) + "s" : "");
    return std::to_string(s) + "s";
}

int Util::timeNow() {
    const eng::DateTime now = eng::World::Get().clock().Now();
    return now.month() * 2592000 + now.day() * 86400 + now.hour() * 3600 + now.minute() * 60 + now.second();
}

int Util::OfflineV2(std::string_view dateTime) {
    // A blank text means nothing was saved yet and is no error, so it returns 0 without logging.
    if (dateTime.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos) return 0;
    eng::DateTime then;
    if (!PlayerPrefsSave::TryParseDateTime(dateTime, then)) {
        eng::Debug::LogError("Util.OfflineV2: saved date-time \"" + std::string(dateTime.substr(0, 40)) +
                             "\" does not parse; counted as no time away");
        return 0;
    }
    // Measured between UTC instants: a change of time zone or daylight saving
    // while away neither adds nor takes an hour.
    const int64_t diff = eng::World::Get().clock().UtcNow().ticks - then.ticks;
    constexpr int64_t tps = eng::DateTime::TicksPerSecond;
    int64_t q = diff / tps, r = diff % tps;
    // Division truncates toward zero, so a negative difference is moved to the floor first: -1.5 s
    // becomes -2 with half a second left over, and the tie rule below then keeps the even -2.
    if (r < 0) {
        r += tps;
        --q;
    }
    if (2 * r > tps || (2 * r == tps && (q & 1))) ++q;
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Clamped before the narrowing cast, so a huge gap saturates instead of wrapping.
    return static_cast<int>(q < lo ? lo : q > hi ? hi : q);
}

// Goes through the shortest text that identifies the float, so 0.1f becomes the double 0.1 and not
// 0.10000000149.
double Util::AsWritten(float value) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return value;
    double d = value;
    std::from_chars(buf, end, d);
    return d;
}

std::string Util::FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[48];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return std::to_string(value);
    std::string text(buf, end);
    // Negative zero would otherwise show its sign.
    if (text == "-0") text = "0";
    return text;
}

}  // namespace ironpulse
