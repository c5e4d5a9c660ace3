#pragma once
// Remote configuration from a plain web address: one GET of a JSON object that maps
// each key to a JSON text, e.g. {"Data_Config": "{\"timeAutoTakeMoney\":3}"}.
// Leniency: a value written as an object or array (not as a string holding one) is
// taken as its compact JSON text; any other value (number, bool, null) is ignored and
// logged with its key.
//
// The transfer runs on a worker thread (libcurl) or in the page (its fetch); its answer, log
// lines and the new values reach the game through the main-thread queue, so everything the
// game sees changes on the main thread, just before its callback runs. A successful fetch activates its values
// at once (the whole set replaces the previous one), so FetchAndActivateAsync has
// nothing left to do.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/MainThreadQueue.h"
#include "services/RemoteConfigService.h"

namespace ironpulse {

class RemoteConfigTransport;

class HttpRemoteConfig : public IRemoteConfigService {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{15000};
    static constexpr std::size_t kDefaultMaxBodyBytes = 8u << 20;

    HttpRemoteConfig(std::string url, eng::MainThreadQueue& queue,
                     std::chrono::milliseconds timeout = kDefaultTimeout,
                     std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
    // Aborts a transfer in flight and waits for the worker; nothing it would have
    // posted runs afterwards.
    ~HttpRemoteConfig() override;
    HttpRemoteConfig(const HttpRemoteConfig&) = delete;
    HttpRemoteConfig& operator=(const HttpRemoteConfig&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    // Collection is the business of the analytics and crash-report sinks, chosen on their own.
    void SetCollectionEnabled(bool, bool) override {}
    void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;
    ConfigInfo Info() const override;
    void FetchAndActivateAsync() override {}
    std::string GetString(const std::string& key) const override;

    struct Shared;  // the state that answers in flight share with the adapter

private:
    std::string url_;
    std::string urlForLog_;  // without user name, password and query
    bool urlValid_ = false;
    eng::MainThreadQueue& queue_;
    std::chrono::milliseconds timeout_;
    std::size_t maxBodyBytes_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<RemoteConfigTransport> transport_;  // last: it stops before the rest goes
};

}  // namespace ironpulse
