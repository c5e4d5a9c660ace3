#pragma once
// The desktop's attribution service: there is no install to attribute, so the connections
// and events are written to the analytics sink ("attribution_connect", "attribution_event")
// where they can be read back. The key itself is never written anywhere.
#include <map>
#include <memory>
#include <string>

#include "services/AttributionService.h"

namespace ironpulse {

class AnalyticsAttribution final : public IAttributionService {
public:
    void SetAppStoreType(AppStoreType type) override { store_ = type; }
    void Connect() override;
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::string& value) override;

    int connections() const { return connections_; }
    AppStoreType store() const { return store_; }

    // One instance per key, as the service hands them out.
    static AttributionProvider Provider();

private:
    AppStoreType store_ = AppStoreType::Unspecified;
    int connections_ = 0;
};

const char* AppStoreTypeName(AppStoreType type);

}  // namespace ironpulse
