// The remote configuration's GET over libcurl, on a worker thread of its own. The multi
// interface carries it so that stopping wakes the worker at once.
#include <curl/curl.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/net/RemoteConfigTransport.h"
#include "platform/net/curl/CurlGet.h"

namespace ironpulse {

namespace {

constexpr int kPollMs = 100;

std::string TransferError(CURL* easy, CURLcode code, const char* errorBuffer) {
    std::string reason = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    long osErrno = 0;
    if (curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno) == CURLE_OK && osErrno != 0) {
        const std::string os = std::system_category().message(static_cast<int>(osErrno));
        if (reason.find(os) == std::string::npos) reason += " (" + os + ")";
    }
    return reason;
}

std::optional<std::string> Header(CURL* easy, const char* name) {
    curl_header* header = nullptr;
    if (curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK || !header || !header->value)
        return std::nullopt;
    return std::string(header->value);
}

class CurlTransport final : public RemoteConfigTransport {
public:
    ~CurlTransport() override {
        stop_ = true;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (multi_) curl_multi_wakeup(multi_);
        }
        if (worker_.joinable()) worker_.join();
    }

    void Get(HttpGetRequest request, std::function<void(std::optional<HttpResponse>)> finish) override {
        if (worker_.joinable()) worker_.join();  // its answer is posted, so it has finished or is about to
        worker_ = std::thread([this, request = std::move(request), finish = std::move(finish)] {
            std::optional<HttpResponse> response;
            try {
                response = Run(request);
            } catch (const std::exception& e) {
                response = HttpResponse{e.what()};
            }
            finish(stop_.load() ? std::nullopt : std::move(response));
        });
    }

private:
    // One GET, on the worker. Nothing when it was asked to stop.
    std::optional<HttpResponse> Run(const HttpGetRequest& req) {
        HttpResponse r;
        // Declared before the handles, which point at them until they are cleaned up.
        char errorBuffer[CURL_ERROR_SIZE] = {};
        CurlBody body;
        body.maxBytes = req.maxBodyBytes;

        // Releases the handles on every way out, and first takes the multi handle back from
        // the destructor's reach.
        struct Handles {
            CurlTransport& owner;
            CURL* easy = curl_easy_init();
            CURLM* multi = curl_multi_init();
            ~Handles() {
                {
                    std::lock_guard<std::mutex> lock(owner.mutex_);
                    owner.multi_ = nullptr;
                }
                if (multi && easy) curl_multi_remove_handle(multi, easy);
                if (multi) curl_multi_cleanup(multi);
                if (easy) curl_easy_cleanup(easy);
            }
        } handles{*this};
        CURL* easy = handles.easy;
        CURLM* multi = handles.multi;
        if (!easy || !multi) {
            r.failure = "libcurl could not start a transfer";
            return r;
        }
        SetUpCurlGet(easy, req.url, static_cast<long>(req.timeout.count()), body, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to the decoded bytes
        curl_multi_add_handle(multi, easy);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            multi_ = multi;
        }

        // The multi loop instead of curl_easy_perform: the destructor's wake-up ends the
        // wait at once, where a progress callback would only be asked about once a second.
        std::optional<CURLcode> finished;
        CURLMcode multiError = CURLM_OK;
        while (!stop_.load()) {
            int running = 0;
            multiError = curl_multi_perform(multi, &running);
            if (multiError != CURLM_OK) break;
            if (running == 0) {
                int left = 0;
                while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                    if (msg->msg == CURLMSG_DONE) finished = msg->data.result;
                break;
            }
            multiError = curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
            if (multiError != CURLM_OK) break;
        }
        if (stop_.load()) return std::nullopt;
        if (!finished) {
            r.failure = multiError != CURLM_OK ? curl_multi_strerror(multiError) : "the transfer did not finish";
        } else if (*finished != CURLE_OK) {
            if (body.tooLarge || *finished == CURLE_FILESIZE_EXCEEDED)
                r.failure = "the body is larger than " + std::to_string(req.maxBodyBytes) + " bytes";
            else
                r.failure = TransferError(easy, *finished, errorBuffer);
        } else {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
            r.body = std::move(body.text);
            r.retryAfter = Header(easy, "Retry-After");
        }
        return r;
    }

    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    CURLM* multi_ = nullptr;  // under mutex_: lets the destructor wake a worker that waits on the network
    std::thread worker_;
};

}  // namespace

std::unique_ptr<RemoteConfigTransport> RemoteConfigTransport::Make() { return std::make_unique<CurlTransport>(); }

std::string RemoteConfigTransport::Problem() { return CurlReady() ? "" : "libcurl could not be initialised"; }

// libcurl's own reading of the address, as it will send it.
bool RemoteConfigTransport::Accepts(const std::string& url) {
    if (!CurlReady()) return false;
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = false;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string s = scheme;
            ok = (s == "http" || s == "https") && host[0] != '\0';
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return ok;
}

std::time_t RemoteConfigTransport::ReadHttpDate(const std::string& text) { return curl_getdate(text.c_str(), nullptr); }

}  // namespace ironpulse
