/*
 * Runs each GET as a blocking transfer on a new thread and delivers its result through the
 * main-thread queue. RunGet adds to the common setup a progress callback that reads the shared
 * stop flag, so the destructor can cut transfers short before it joins their threads.
 */
#include "platform/net/CurlHttpClient.h"

#include <atomic>

#include "platform/net/curl/CurlGet.h"

namespace ironpulse {

struct CurlHttpClient::Shared {
    std::atomic<bool> stop{false};
};

namespace {

// A non-zero return makes libcurl end the transfer with an error; RunGet then returns and the join
// in the destructor can finish.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

HttpGetResult RunGet(const std::string& url, const HttpGetLimits& limits, std::atomic<bool>& stop) {
    HttpGetResult r;
    CURL* easy = CurlReady() ? curl_easy_init() : nullptr;
    if (!easy) {
        r.networkError = true;
        r.error = "libcurl could not start a transfer";
        return r;
    }
    // Starts as an empty text, so a transfer that fails without writing a reason falls back to
    // curl_easy_strerror.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CurlBody body;
    body.maxBytes = limits.maxBodyBytes;
    SetUpCurlGet(easy, url, limits.timeoutMs, body, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &stop);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(easy);
    if (code == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(body.text);
    } else {
        r.networkError = true;
        if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
        else
            r.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    }
    curl_easy_cleanup(easy);
    return r;
}

}  // namespace

CurlHttpClient::CurlHttpClient(eng::MainThreadQueue& queue) : queue_(queue), shared_(std::make_shared<Shared>()) {}

CurlHttpClient::~CurlHttpClient() {
    shared_->stop = true;
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

void CurlHttpClient::Get(const std::string& url, const HttpGetLimits& limits,
                         std::function<void(const HttpGetResult&)> done) {
    std::weak_ptr<Shared> weak = shared_;
    // The worker may use `this` because the destructor joins it. The posted closure can outlive
    // the client, so it holds only the weak handle and drops the result once that has expired.
    workers_.emplace_back([this, url, limits, done = std::move(done), shared = shared_, weak]() mutable {
        HttpGetResult result = RunGet(url, limits, shared->stop);
        if (shared->stop) return;
        queue_.Post([weak, done = std::move(done), result = std::move(result)] {
            if (weak.lock() && done) done(result);
        });
    });
}

}  // namespace ironpulse
