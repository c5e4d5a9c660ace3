#pragma once
// One HTTP GET as the game sees it: the answer arrives on the main thread, the transfer never
// blocks a frame. Whatever comes back is outside input: the caller checks its shape.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace ironpulse {

struct HttpGetResult {
    bool networkError = false;  // no answer at all (refused, timed out, cut short, too large)
    std::string error;          // what went wrong, for the player's diagnostic line and the log
    long status = 0;            // HTTP status when there was an answer
    std::string body;
};

struct HttpGetLimits {
    long timeoutMs = 10000;
    std::size_t maxBodyBytes = 64u << 10;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // `done` runs on the main thread, once, unless the client is destroyed first.
    virtual void Get(const std::string& url, const HttpGetLimits& limits,
                     std::function<void(const HttpGetResult&)> done) = 0;
};

}  // namespace ironpulse
