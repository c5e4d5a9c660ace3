#pragma once
// The analytics service as the game sees it: named events with a few typed values.
// Gameplay code never calls this directly; it goes through SendEventFirebase, which
// knows the event and parameter names. Where the events end up (a file, nowhere) is
// the sink's business.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ironpulse {

struct AnalyticsParam {
    enum class Kind { Text, Integer, Double };
    // The variant's order follows Kind.
    using Value = std::variant<std::string, int64_t, double>;

    std::string name;
    Value value;

    // Named makers rather than constructors: an `int` argument would otherwise be
    // ambiguous between the integer and the double kind.
    static AnalyticsParam Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static AnalyticsParam Integer(std::string name, int64_t value) { return {std::move(name), value}; }
    static AnalyticsParam Double(std::string name, double value) { return {std::move(name), value}; }

    Kind kind() const { return static_cast<Kind>(value.index()); }
    bool operator==(const AnalyticsParam&) const = default;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Parameters keep their order. An empty list is an event logged by name alone.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) = 0;
    virtual void SetCrashCollection(bool) {}
};

// Holds the sink the game reports to. Until one is set (and after SetSink(nullptr))
// events go to a sink that drops them, so callers never test for null.
class Analytics {
public:
    static void SetSink(std::shared_ptr<IAnalytics> sink);
    // Never null. The caller's copy keeps the sink alive for the call even if it is
    // replaced meanwhile.
    static std::shared_ptr<IAnalytics> Sink();
};

}  // namespace ironpulse
