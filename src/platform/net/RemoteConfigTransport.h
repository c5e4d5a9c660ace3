#pragma once
// What HttpRemoteConfig asks of whatever carries its one GET: libcurl on a worker thread
// (curl/HttpRemoteConfigCurl.cpp) or the page's fetch (web/HttpRemoteConfigFetch.cpp). The
// adapter keeps the rules (addresses, answers, state); the transport only moves the bytes.
#include <chrono>
#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ironpulse {

struct HttpGetRequest {
    std::string url;
    std::chrono::milliseconds timeout;
    std::size_t maxBodyBytes;
};

// What came back for one GET.
struct HttpResponse {
    std::string failure;  // why no answer came (refused, timed out, cut short, too large); empty when one did
    long status = 0;
    std::string body;
    std::optional<std::string> retryAfter;  // the Retry-After header, when the answer has one
};

class RemoteConfigTransport {
public:
    // Stops the GET in flight: its `finish` then runs with nothing, or not at all, and
    // never after the destructor has returned.
    virtual ~RemoteConfigTransport() = default;
    // Starts one GET (one at a time); `finish` runs once, on the transport's own thread.
    virtual void Get(HttpGetRequest request, std::function<void(std::optional<HttpResponse>)> finish) = 0;

    static std::unique_ptr<RemoteConfigTransport> Make();
    // Why this transport can carry nothing at all; empty when it can.
    static std::string Problem();
    // Whether the transport takes this address (an http or https one with a host).
    static bool Accepts(const std::string& url);
    // The time an HTTP date stands for; -1 when it cannot be read.
    static std::time_t ReadHttpDate(const std::string& text);
};

}  // namespace ironpulse
