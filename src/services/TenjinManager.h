#pragma once
// Connects the app to the install-attribution service when it starts and whenever it comes
// back to the foreground, and forwards named events. One lives for the whole run; a copy made
// by building the first scene again removes itself.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "services/AttributionService.h"

namespace ironpulse {

class TenjinManager final : public eng::Behaviour<TenjinManager> {
public:
    // The key the studio's account was issued; a setting (--attribution-key) that starts as this.
    static constexpr const char* kDefaultApiKey = "IRONPULSEATTRIBUTIONDEFAULTKEY01";

    // The live manager; reads null once it is destroyed.
    inline static eng::Ref<TenjinManager> _instance;

    std::string API_KEY;            // empty: nothing is connected and no event is sent
    AttributionProvider provider;   // null: as if there were no key

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void TenjinConnect();
    void SendEvent(const std::string& eventName, const std::optional<std::string>& value = std::nullopt);

private:
    std::shared_ptr<IAttributionService> Service() const;
};

}  // namespace ironpulse
