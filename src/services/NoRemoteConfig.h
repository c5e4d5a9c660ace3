#pragma once
// The embedded default: no service, no network, no account. It answers like a service
// that is not there, so the game takes its built-in tables at once.
#include "engine/MainThreadQueue.h"
#include "services/RemoteConfigService.h"

namespace ironpulse {

class NoRemoteConfig : public IRemoteConfigService {
public:
    explicit NoRemoteConfig(eng::MainThreadQueue& queue) : queue_(queue) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool, bool) override {}
    void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;
    ConfigInfo Info() const override;
    void FetchAndActivateAsync() override {}
    std::string GetString(const std::string&) const override { return {}; }

private:
    eng::MainThreadQueue& queue_;
};

}  // namespace ironpulse
