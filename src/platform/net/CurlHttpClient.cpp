/*
 * Each Get starts a thread that carries one blocking libcurl transfer, gathers the body up to a
 * cap and posts the result to the main-thread queue, where the callback runs. One atomic flag,
 * shared with the workers, ends transfers when the client is destroyed: the progress callback
 * polls it, and the worker looks at it once more before posting. A weak handle to the same shared
 * state lets answers already queued fall silent once the client is gone.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>

namespace ironpulse {

struct CurlHttpClient::Shared {
    std::atomic<bool> stop{false};
};

namespace {

struct Body {
    std::string text;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t len = size * count;
    // The text never grows past the cap, so the subtraction cannot wrap below zero. With a cap of
    // 10 and 8 bytes held, a chunk of 3 is more than the 2 left and is refused whole; a chunk of 2
    // still fits.
    if (len > body->maxBytes - body->text.size()) {
        body->tooLarge = true;
        return 0;  // ends the transfer: a huge answer is never held
    }
    body->text.append(data, len);
    return len;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

HttpGetResult RunGet(const std::string& url, const HttpGetLimits& limits, std::atomic<bool>& stop) {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    HttpGetResult r;
    CURL* easy = ready ? curl_easy_init() : nullptr;
    if (!easy) {
        r.networkError = true;
        r.error = "libcurl could not start a transfer";
        return r;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Body body;
    body.maxBytes = limits.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Turns down an answer whose announced length is past the cap before its body is read; OnData
    // covers those that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &stop);
    // libcurl calls the progress function only when this is 0; left at its default of 1, the stop
    // flag would go unread during a transfer.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ironpulse");
    const CURLcode code = curl_easy_perform(easy);
    // CURLE_OK means that an HTTP answer came, whatever its status: a 404 arrives here with its
    // body and is not a networkError.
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
    workers_.emplace_back([this, url, limits, done = std::move(done), shared = shared_, weak]() mutable {
        HttpGetResult result = RunGet(url, limits, shared->stop);
        if (shared->stop) return;
        queue_.Post([weak, done = std::move(done), result = std::move(result)] {
            if (weak.lock() && done) done(result);
        });
    });
}

}  // namespace ironpulse
