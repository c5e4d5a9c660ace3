#pragma once
// HTTP GETs over libcurl, each on a worker thread of its own; answers reach the game through
// the main-thread queue. Destroying the client stops the transfers under way and waits for
// their workers; nothing they would have posted runs afterwards.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "services/HttpClient.h"

namespace ironpulse {

class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(eng::MainThreadQueue& queue);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, const HttpGetLimits& limits,
             std::function<void(const HttpGetResult&)> done) override;

    struct Shared;

private:
    eng::MainThreadQueue& queue_;
    std::shared_ptr<Shared> shared_;
    std::vector<std::thread> workers_;
};

}  // namespace ironpulse
