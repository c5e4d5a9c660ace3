/*
 * Turns attribution calls into analytics events, fetching the current sink on each call so that a
 * replaced sink takes effect at once. The provider hands out the instances, and each keeps its own
 * store and connection count.
 */
#include "services/AnalyticsAttribution.h"

#include "services/Analytics.h"

namespace ironpulse {

const char* AppStoreTypeName(AppStoreType type) {
    switch (type) {
        case AppStoreType::GooglePlay: return "googleplay";
        case AppStoreType::AmazonStore: return "amazon";
        case AppStoreType::Unspecified: break;
    }
    return "unspecified";
}

void AnalyticsAttribution::Connect() {
    ++connections_;
    // The store name is read now, so SetAppStoreType has to come before Connect, or the event says
    // "unspecified".
    Analytics::Sink()->LogEvent("attribution_connect", {AnalyticsParam::Text("store", AppStoreTypeName(store_))});
}

void AnalyticsAttribution::SendEvent(const std::string& name) {
    Analytics::Sink()->LogEvent("attribution_event", {AnalyticsParam::Text("name", name)});
}

void AnalyticsAttribution::SendEvent(const std::string& name, const std::string& value) {
    Analytics::Sink()->LogEvent("attribution_event",
                                {AnalyticsParam::Text("name", name), AnalyticsParam::Text("value", value)});
}

AttributionProvider AnalyticsAttribution::Provider() {
    // Copies of the returned function share this map, while another call to Provider starts an
    // empty one.
    auto instances = std::make_shared<std::map<std::string, std::shared_ptr<AnalyticsAttribution>>>();
    return [instances](const std::string& key) -> std::shared_ptr<IAttributionService> {
        auto& slot = (*instances)[key];
        if (!slot) slot = std::make_shared<AnalyticsAttribution>();
        return slot;
    };
}

}  // namespace ironpulse
