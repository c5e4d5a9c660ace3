#pragma once
// A diagnostic panel: asks the country lookup service where the device is and shows the
// continent, country and city. Nothing else in the game reads the answer, which comes from
// outside and is checked before any of it is shown.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "services/HttpClient.h"

namespace ironpulse {

class Locating final : public eng::Behaviour<Locating> {
public:
    eng::Ref<eng::Text> textState, textContinent, textCountry, textCity;
    std::shared_ptr<IHttpClient> http;
    std::string serviceUrl;  // base address; the lookup is GET serviceUrl + "/json". Empty: no lookup
    HttpGetLimits limits;

    void Start() override;

private:
    eng::Routine CoLocate();
    static void Show(const eng::Ref<eng::Text>& label, const std::string& text);
};

}  // namespace ironpulse
