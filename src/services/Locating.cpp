#include "services/Locating.h"

#include <optional>

#include "engine/Log.h"
#include "services/Country.h"

namespace ironpulse {

namespace {
// The address as it may stand in a log: no user name, password or query, where a key could ride.
std::string ForLog(std::string url) {
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t at = url.find('@', hostStart);
    if (at != std::string::npos && at < url.find('/', hostStart)) url.erase(hostStart, at + 1 - hostStart);
    return url;
}
}  // namespace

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

    auto answer = std::make_shared<std::optional<HttpGetResult>>();
    http->Get(url, limits, [answer](const HttpGetResult& r) { *answer = r; });
    while (!answer->has_value()) co_await eng::NextFrame{};  // the frame loop runs on meanwhile
    Show(textState, "Locating...");

    const HttpGetResult& r = **answer;
    if (r.networkError || r.status < 200 || r.status > 299) {
        const std::string message = r.networkError ? r.error : "HTTP " + std::to_string(r.status);
        Show(textState, "error : " + message);
        eng::Debug::LogError("Locating: GET " + ForLog(url) + " failed: " + message);
        co_return;
    }
    std::string error;
    std::optional<Country> country = Country::FromJson(r.body, error);
    Show(textState, "");
    if (!country) {
        eng::Debug::LogError("Locating: the answer of " + ForLog(url) + " is refused: " + error);
        co_return;
    }
    Show(textContinent, country->continent);
    Show(textCity, country->city);
    Show(textCountry, country->country);
}

}  // namespace ironpulse
