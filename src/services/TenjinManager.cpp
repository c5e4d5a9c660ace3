/*
 * Keeps one manager across scene loads and asks the provider for the service at each use, so a key
 * or provider set later counts from the next call.
 */
#include "services/TenjinManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace ironpulse {

void TenjinManager::Awake() {
    // A second copy returns before connecting, so building the first scene again does not connect
    // twice.
    if (_instance && _instance.get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    _instance = this;
    eng::DontDestroyOnLoad(gameObject());
    TenjinConnect();
}

void TenjinManager::OnApplicationPause(bool paused) {
    if (!paused) TenjinConnect();
}

std::shared_ptr<IAttributionService> TenjinManager::Service() const {
    if (API_KEY.empty() || !provider) return nullptr;
    return provider(API_KEY);
}

void TenjinManager::TenjinConnect() {
    if (auto service = Service()) {
        // The store goes first: the service files the install under it when it connects.
        service->SetAppStoreType(AppStoreType::GooglePlay);
        service->Connect();
    }
    eng::Debug::Log("connect tenjin");
}

void TenjinManager::SendEvent(const std::string& eventName, const std::optional<std::string>& value) {
    auto service = Service();
    if (!service) return;
    // An empty string is still a value and goes out with the event; only nullopt sends the bare
    // name.
    if (value)
        service->SendEvent(eventName, *value);
    else
        service->SendEvent(eventName);
    eng::Debug::Log("SendEvent Tenjin: " + eventName);
}

}  // namespace ironpulse
