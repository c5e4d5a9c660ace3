/*
 * Fetches a location once per start and puts it on labels. Start launches a coroutine that sends
 * the GET, then checks a shared slot once a frame until the callback fills it. A failed request or
 * a refused body ends the run before the place labels are written.
 */
#include "services/Locating.h"

#include <optional>

#include "engine/Log.h"
#include "services/Country.h"
#include "services/HttpRules.h"

namespace ironpulse {

void Locating::Start() { StartCoroutine(CoLocate()); }

void Locating::Show(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

eng::Routine Locating::CoLocate() {
    Show(textState, "");
    if (serviceUrl.empty() || !http) co_return;
    std::string url = serviceUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += "/json";

    // Shared with the callback, which can then still write its answer if this coroutine has
    // already been destroyed.
    auto answer = std::make_shared<std::optional<HttpGetResult>>();
    http->Get(url, limits, [answer](const HttpGetResult& r) { *answer = r; });
    while (!answer->has_value()) co_await eng::NextFrame{};  // the frame loop runs on meanwhile
    Show(textState, "Locating...");

    const HttpGetResult& r = **answer;
    if (r.networkError || r.status < 200 || r.status > 299) {
        // A status of 404 without a network error reads "HTTP 404".
        const std::string message = r.networkError ? r.error : "HTTP " + std::to_string(r.status);
        Show(textState, "error : " + message);
        eng::Debug::LogError("Locating: GET " + http::AddressForLog(url) + " failed: " + message);
        co_return;
    }
    std::string error;
    std::optional<Country> country = Country::FromJson(r.body, error);
    Show(textState, "");
    if (!country) {
        eng::Debug::LogError("Locating: the answer of " + http::AddressForLog(url) + " is refused: " + error);
        co_return;
    }
    Show(textContinent, country->continent);
    Show(textCity, country->city);
    Show(textCountry, country->country);
}

}  // namespace ironpulse
