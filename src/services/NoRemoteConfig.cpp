#include "services/NoRemoteConfig.h"

#include <utility>

namespace ironpulse {

// Answers go through the queue like a real service's would, so callers never see a
// callback run inside their own call. The posted work touches nothing of this object.
void NoRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    queue_.Post([done = std::move(done)] { done(DependencyStatus::UnavailableOther); });
}

void NoRemoteConfig::FetchAsync(double, std::function<void(FetchOutcome)> done) {
    if (!done) return;
    queue_.Post([done = std::move(done)] { done(FetchOutcome::Faulted); });
}

ConfigInfo NoRemoteConfig::Info() const {
    ConfigInfo info;
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Error;
    return info;
}

}  // namespace ironpulse
