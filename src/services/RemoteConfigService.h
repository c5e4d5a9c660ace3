#pragma once
// The remote-configuration service as the game sees it. The game never learns how
// the values arrive (a web service, nothing at all); it only needs the answers on
// its main thread.
#include <functional>
#include <string>

namespace ironpulse {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};

// The member name as text, for log lines.
inline const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

enum class FetchOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
// Invalid stands for "no failure to report" (the last fetch succeeded or none finished yet).
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::string throttledEndTime;  // local date-time, "YYYY-MM-DD HH:MM:SS"; empty unless throttled
    std::string fetchTime;         // local date-time of the last successful fetch; empty before one
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    // done runs on the main thread (through the engine's main-thread queue).
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetCollectionEnabled(bool analytics, bool crashReports) = 0;
    // A cache age of zero always asks the service; done runs on the main thread.
    virtual void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    virtual void FetchAndActivateAsync() = 0;
    // "" when the key has no value.
    virtual std::string GetString(const std::string& key) const = 0;
};

}  // namespace ironpulse
