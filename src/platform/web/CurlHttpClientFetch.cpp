// CurlHttpClient in the browser: each GET is one of the page's fetches (the server must allow
// the page's origin); its callback runs on the page's one thread between frames and the answer
// reaches the game through the main-thread queue, as on the desktop. No worker thread is started.
#include <emscripten/fetch.h>

#include <algorithm>
#include <set>

#include "platform/net/CurlHttpClient.h"
#include "platform/web/PageFetch.h"
#include "services/HttpRules.h"

namespace ironpulse {

struct CurlHttpClient::Shared {
    std::set<emscripten_fetch_t*> inFlight;  // closed (aborted) by the destructor
};

namespace {

struct Request {
    std::weak_ptr<CurlHttpClient::Shared> shared;
    eng::MainThreadQueue* queue;
    std::size_t maxBodyBytes;
    std::function<void(const HttpGetResult&)> done;
};

void Post(Request& req, HttpGetResult result) {
    req.queue->Post([weak = req.shared, done = std::move(req.done), result = std::move(result)] {
        if (weak.lock() && done) done(result);
    });
}

// Both of the browser's callbacks end here, exactly once per fetch.
void Finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Request> req(static_cast<Request*>(fetch->userData));
    auto shared = req->shared.lock();
    if (!shared || !shared->inFlight.erase(fetch)) return;  // aborted by the destructor, which closes it
    HttpGetResult r;
    if (fetch->status == 0) {
        r.networkError = true;
        r.error = kFetchNoAnswer;
    } else if (fetch->numBytes > req->maxBodyBytes) {
        r.networkError = true;
        r.error = "the answer is larger than " + std::to_string(req->maxBodyBytes) + " bytes";
    } else {
        r.status = fetch->status;
        r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    Post(*req, std::move(r));
}

}  // namespace

CurlHttpClient::CurlHttpClient(eng::MainThreadQueue& queue) : queue_(queue), shared_(std::make_shared<Shared>()) {}

CurlHttpClient::~CurlHttpClient() {
    const std::set<emscripten_fetch_t*> open = std::move(shared_->inFlight);
    shared_->inFlight.clear();
    for (emscripten_fetch_t* f : open) emscripten_fetch_close(f);  // aborts it; its callback finds it gone
}

void CurlHttpClient::Get(const std::string& url, const HttpGetLimits& limits,
                         std::function<void(const HttpGetResult&)> done) {
    Request req{shared_, &queue_, limits.maxBodyBytes, std::move(done)};
    if (!http::IsHttpAddress(url)) {
        HttpGetResult r;
        r.networkError = true;
        r.error = "not an http or https address";
        Post(req, std::move(r));
        return;
    }
    if (emscripten_fetch_t* f = StartPageGet(url, static_cast<unsigned long>(std::max(1L, limits.timeoutMs)),
                                             new Request(std::move(req)), Finished))
        shared_->inFlight.insert(f);
}

}  // namespace ironpulse
