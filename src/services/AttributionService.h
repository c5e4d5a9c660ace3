#pragma once
// The install-attribution service as the game sees it: an instance for a key, the store the
// app was installed from, a connection, and named events. What becomes of the events is the
// adapter's business (on the desktop they go to the analytics sink).
#include <functional>
#include <memory>
#include <string>

namespace ironpulse {

enum class AppStoreType { Unspecified, GooglePlay, AmazonStore };

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void SetAppStoreType(AppStoreType type) = 0;
    virtual void Connect() = 0;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendEvent(const std::string& name, const std::string& value) = 0;
};

// Gives the service instance for an API key (the same instance for the same key).
using AttributionProvider = std::function<std::shared_ptr<IAttributionService>(const std::string& apiKey)>;

}  // namespace ironpulse
