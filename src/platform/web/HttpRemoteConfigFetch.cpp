// The remote configuration's GET in the browser: the page's fetch carries it (the server must
// allow the page's origin) and its callbacks run on the page's one thread between frames. No
// worker thread is started here.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "platform/net/RemoteConfigTransport.h"
#include "platform/web/PageFetch.h"
#include "services/HttpRules.h"

namespace ironpulse {

namespace {

std::optional<std::string> Header(emscripten_fetch_t* fetch, const std::string& lowerName) {
    const std::size_t len = emscripten_fetch_get_response_headers_length(fetch);
    if (len == 0) return std::nullopt;
    std::string headers(len + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    std::optional<std::string> value;
    char** pairs = emscripten_fetch_unpack_response_headers(headers.c_str());
    for (char** p = pairs; p && p[0] && p[1]; p += 2) {
        std::string name = p[0];
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == lowerName) value = p[1];
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return value;
}

// The fetch in flight, which the transport's destructor closes (aborts).
struct InFlight {
    emscripten_fetch_t* fetch = nullptr;
};

// One fetch: what its callback needs once the browser answers.
struct Request {
    std::weak_ptr<InFlight> inFlight;
    std::size_t maxBodyBytes;
    std::function<void(std::optional<HttpResponse>)> finish;
};

// Both of the browser's callbacks end here, exactly once per fetch.
void Finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Request> req(static_cast<Request*>(fetch->userData));
    auto inFlight = req->inFlight.lock();
    if (!inFlight || inFlight->fetch != fetch) {  // closed by the destructor, which closes the fetch
        req->finish(std::nullopt);
        return;
    }
    inFlight->fetch = nullptr;
    HttpResponse r;
    const unsigned status = fetch->status;
    if (status == 200 && fetch->numBytes > req->maxBodyBytes) {
        r.failure = "the body is larger than " + std::to_string(req->maxBodyBytes) + " bytes";
    } else if (status == 0) {
        r.failure = kFetchNoAnswer;
    } else {
        r.status = status;
        r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        // A page from another origin sees it only when the server exposes it.
        r.retryAfter = Header(fetch, "retry-after");
    }
    emscripten_fetch_close(fetch);
    req->finish(std::move(r));
}

class FetchTransport final : public RemoteConfigTransport {
public:
    ~FetchTransport() override {
        if (emscripten_fetch_t* f = inFlight_->fetch) {
            inFlight_->fetch = nullptr;
            emscripten_fetch_close(f);  // aborts it; its callback finds it gone
        }
    }

    void Get(HttpGetRequest request, std::function<void(std::optional<HttpResponse>)> finish) override {
        inFlight_->fetch = StartPageGet(request.url, static_cast<unsigned long>(request.timeout.count()),
                                        new Request{inFlight_, request.maxBodyBytes, std::move(finish)}, Finished);
    }

private:
    std::shared_ptr<InFlight> inFlight_ = std::make_shared<InFlight>();
};

}  // namespace

std::unique_ptr<RemoteConfigTransport> RemoteConfigTransport::Make() { return std::make_unique<FetchTransport>(); }

std::string RemoteConfigTransport::Problem() { return {}; }

bool RemoteConfigTransport::Accepts(const std::string& url) { return http::IsHttpAddress(url); }

std::time_t RemoteConfigTransport::ReadHttpDate(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    if (!end || *end) return -1;
    return timegm(&tm);
}

}  // namespace ironpulse
