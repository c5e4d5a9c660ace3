/*
 * Fetches a set of string values over HTTP with libcurl on a worker thread and hands them to the
 * game through the main-thread queue. FetchAsync settles what it can without a request; otherwise
 * a thread runs RunGet, which gathers outcome, values and log lines in a FetchResult. MakeAnswer
 * wraps that result in a closure that writes it into the mutex-guarded Shared and then calls the
 * caller back. Posted answers hold Shared weakly, so they do nothing once the adapter is gone. The
 * busy flag keeps fetches from overlapping; the stop flag and a wake-up of the multi handle end a
 * running one early.
 */
#include "platform/net/HttpRemoteConfig.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <ctime>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "data/RemoteDocument.h"
#include "engine/Log.h"

namespace ironpulse {

// Owned by the adapter and, while it runs, by the worker; posted answers hold only a weak pointer.
// The mutex guards the plain fields, while stop is atomic so that the transfer loop can read it
// without locking.
struct HttpRemoteConfig::Shared {
    mutable std::mutex mutex;
    std::map<std::string, std::string> values;  // the active values
    ConfigInfo info;
    // Steady time, so that setting the wall clock cannot make the values look younger or older. It
    // stays empty until a fetch succeeds, and until then the cache test in FetchAsync cannot pass.
    std::optional<std::chrono::steady_clock::time_point> lastSuccess;
    bool busy = false;  // a fetch has started and its answer has not run yet (main thread only)
    std::atomic<bool> stop{false};
    CURLM* multi = nullptr;  // under mutex: lets the destructor wake a worker that waits on the network
};

namespace {

using Clock = std::chrono::system_clock;

constexpr long kMaxRedirects = 5;
// The longest single wait for network activity; the destructor's wake-up can cut it short.
constexpr int kPollMs = 100;
// Caps the server's wish at 365 days, which also keeps the sum with the current time well inside
// the clock's range.
constexpr long long kMaxRetryAfterSeconds = 365LL * 24 * 3600;

// The function-local static runs the global set-up once per process, even with several callers,
// and remembers a failure. The constructor gets here through CheckUrl, so the set-up is done
// before a worker starts.
bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Runs on the worker too, hence localtime_r with its own tm instead of the static buffer that
// localtime shares between threads.
std::string LocalTimeText(Clock::time_point when) {
    std::time_t t = Clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

struct CheckedUrl {
    bool valid = false;
    std::string forLog;
};

// Only http and https with a host are accepted. The logged form leaves out the user
// name, password and query so that an access key in the address never reaches a log.
CheckedUrl CheckUrl(const std::string& url) {
    CheckedUrl out;
    out.forLog = url;
    if (!CurlReady()) return out;
    CURLU* u = curl_url();
    if (!u) return out;
    // With no flags set, libcurl does not guess a scheme, so an address without one fails to parse
    // and stays invalid.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string s = scheme;
            out.valid = (s == "http" || s == "https") && host[0] != '\0';
        }
        // The strings from curl_url_get belong to the caller. Both start as null, which curl_free
        // accepts, so this also holds when one of the reads failed.
        curl_free(scheme);
        curl_free(host);
        // Scheme and host have been read by now, so the handle can be stripped and the address
        // rebuilt from what is left.
        curl_url_set(u, CURLUPART_USER, nullptr, 0);
        curl_url_set(u, CURLUPART_PASSWORD, nullptr, 0);
        curl_url_set(u, CURLUPART_QUERY, nullptr, 0);
        curl_url_set(u, CURLUPART_FRAGMENT, nullptr, 0);
        char* clean = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &clean, 0) == CURLUE_OK) out.forLog = clean;
        curl_free(clean);
    }
    curl_url_cleanup(u);
    return out;
}

// A log line kept for later: the worker only collects these, and the answer emits them in order on
// the main thread.
struct LogEntry {
    eng::LogLevel level;
    std::string text;
};

void Emit(const LogEntry& e) {
    switch (e.level) {
        case eng::LogLevel::Info: eng::Debug::Log(e.text); break;
        case eng::LogLevel::Warning: eng::Debug::LogWarning(e.text); break;
        case eng::LogLevel::Error: eng::Debug::LogError(e.text); break;
    }
}

// Everything one fetch hands back to the main thread.
struct FetchResult {
    // The defaults describe a failure, so a path that only adds a log line and returns already
    // reports the right outcome.
    FetchOutcome outcome = FetchOutcome::Faulted;
    bool changesState = true;  // false for answers that are not a fetch of their own
    ConfigInfo info{LastFetchStatus::Failure, FetchFailureReason::Error, {}, {}};
    std::map<std::string, std::string> values;
    std::chrono::steady_clock::time_point finishedAt{};
    std::vector<LogEntry> logs;
};

// Builds the closure that finishes a fetch. It is meant to run once, since it moves the values out
// of the result. A failed fetch replaces the status fields but leaves the values, fetchTime and
// lastSuccess of the previous success in place.
std::function<void()> MakeAnswer(std::weak_ptr<HttpRemoteConfig::Shared> weak,
                                 std::function<void(FetchOutcome)> done, FetchResult result) {
    return [weak = std::move(weak), done = std::move(done), result = std::move(result)]() mutable {
        auto shared = weak.lock();
        if (!shared) return;  // the adapter is gone: its caller is not waiting any more
        for (const auto& line : result.logs) Emit(line);
        if (result.changesState) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            // Cleared before the callback runs, so the callback may start the next fetch.
            shared->busy = false;
            ConfigInfo& info = shared->info;
            info.lastFetchStatus = result.info.lastFetchStatus;
            info.lastFetchFailureReason = result.info.lastFetchFailureReason;
            info.throttledEndTime = result.info.throttledEndTime;
            if (result.outcome == FetchOutcome::Completed) {
                info.fetchTime = result.info.fetchTime;
                shared->values = std::move(result.values);
                shared->lastSuccess = result.finishedAt;
            }
        }
        // Called after the lock is released: the mutex is not recursive, and a callback that used
        // Info, GetString or FetchAsync would otherwise deadlock.
        if (done) done(result.outcome);
    };
}

// The write callback's target. The text never grows past maxBytes, and tooLarge lets RunGet tell
// this abort from other write errors.
struct Body {
    std::string text;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t len = size * count;
    // Subtracting from the cap avoids overflow in a sum, and cannot wrap because the text is never
    // longer than the cap. With a cap of 10 and 7 bytes held, a chunk of 3 fits and a chunk of 4
    // is refused.
    if (len > body->maxBytes - body->text.size()) {
        body->tooLarge = true;
        return 0;  // makes the transfer fail; the body is never held beyond the cap
    }
    body->text.append(data, len);
    return len;
}

// Delta-seconds or an HTTP date; nullopt when the header is missing or unreadable.
std::optional<long long> RetryAfterSeconds(CURL* easy) {
    // Request -1 asks for the header of the last response, which matters after redirects.
    curl_header* header = nullptr;
    if (curl_easy_header(easy, "Retry-After", 0, CURLH_HEADER, -1, &header) != CURLHE_OK || !header ||
        !header->value)
        return std::nullopt;
    std::string v = header->value;
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    v.erase(v.begin(), std::find_if(v.begin(), v.end(), notSpace));
    v.erase(std::find_if(v.rbegin(), v.rend(), notSpace).base(), v.end());
    if (v.empty()) return std::nullopt;
    if (std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); })) {
        long long seconds = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
        // All digits but too large for long long: still a valid wish to wait, so it becomes the
        // cap instead of counting as unreadable.
        if (ec == std::errc::result_out_of_range) return kMaxRetryAfterSeconds;
        if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
        return std::min(seconds, kMaxRetryAfterSeconds);
    }
    const std::time_t when = curl_getdate(v.c_str(), nullptr);
    if (when == -1) return std::nullopt;
    // A date is turned into a delay from now: 90 seconds ahead gives 90, and a date already past
    // gives 0.
    return std::clamp<long long>(static_cast<long long>(when) - static_cast<long long>(std::time(nullptr)), 0,
                                 kMaxRetryAfterSeconds);
}

// Prefers the detailed text in the error buffer over the generic one for the code. The system's
// own message is added only if the text does not contain it yet. The easy handle must still be
// alive.
std::string TransferError(CURL* easy, CURLcode code, const char* errorBuffer) {
    std::string reason = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    long osErrno = 0;
    if (curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno) == CURLE_OK && osErrno != 0) {
        const std::string os = std::system_category().message(static_cast<int>(osErrno));
        if (reason.find(os) == std::string::npos) reason += " (" + os + ")";
    }
    return reason;
}

// Turns a body into values. If parsing fails, r keeps its failure defaults and gains one error
// line; ignored keys only cause warnings and do not fail the fetch.
void ReadDocument(const std::string& text, const std::string& urlForLog, FetchResult& r) {
    RemoteDocument doc = ParseRemoteDocument(text);
    if (!doc.ok) {
        r.logs.push_back({eng::LogLevel::Error, "Remote config: GET " + urlForLog + " failed: " + doc.error});
        return;
    }
    for (const auto& [key, kind] : doc.ignored)
        r.logs.push_back({eng::LogLevel::Warning,
                          "Remote config: key \"" + key + "\" ignored: its value is " + kind + ", not a JSON text"});
    r.values = std::move(doc.values);
    r.outcome = FetchOutcome::Completed;
    r.info = ConfigInfo{LastFetchStatus::Success, FetchFailureReason::Invalid, {}, LocalTimeText(Clock::now())};
    r.logs.push_back({eng::LogLevel::Info, "Remote config: GET " + urlForLog + " gave " +
                                               std::to_string(r.values.size()) + " values"});
}

// Copies of the adapter's settings, so the worker does not read the adapter's members.
struct GetRequest {
    std::string url;
    std::string urlForLog;
    std::chrono::milliseconds timeout;
    std::size_t maxBodyBytes;
};

// One GET, run on the worker. Returns nullopt when the adapter asked it to stop.
std::optional<FetchResult> RunGet(const GetRequest& req, HttpRemoteConfig::Shared& shared) {
    FetchResult r;
    const std::string prefix = "Remote config: GET " + req.urlForLog + " failed: ";
    auto fail = [&](const std::string& reason) { r.logs.push_back({eng::LogLevel::Error, prefix + reason}); };

    // Declared before the handles, which point at them until they are cleaned up.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Body body;
    body.maxBytes = req.maxBodyBytes;

    // Releases the handles on every way out, and first takes the multi handle back from
    // the destructor's reach.
    struct Handles {
        HttpRemoteConfig::Shared& shared;
        CURL* easy = curl_easy_init();
        CURLM* multi = curl_multi_init();
        ~Handles() {
            {
                // Once this is null under the lock, the destructor can no longer wake a handle
                // that the lines below are about to free.
                std::lock_guard<std::mutex> lock(shared.mutex);
                shared.multi = nullptr;
            }
            if (multi && easy) curl_multi_remove_handle(multi, easy);
            if (multi) curl_multi_cleanup(multi);
            if (easy) curl_easy_cleanup(easy);
        }
    } handles{shared};
    CURL* easy = handles.easy;
    CURLM* multi = handles.multi;
    if (!easy || !multi) {
        fail("libcurl could not start a transfer");
        return r;
    }
    curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Limits the whole transfer, redirects included, not each wait.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.timeout.count()));
    // Keeps libcurl from using signals for timeouts, which is not suitable in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to the decoded bytes
    // Refuses a body whose announced length is over the cap before reading it. OnBodyData covers
    // bodies without a length and those that grow when decoded.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBodyData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ironpulse");
    curl_multi_add_handle(multi, easy);
    {
        // From here on the destructor can wake the poll. If it looked before this point it had
        // already set stop, so the loop below ends on its first test.
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.multi = multi;
    }

    // The multi loop instead of curl_easy_perform: the destructor's wake-up ends the
    // wait at once, where a progress callback would only be asked about once a second.
    std::optional<CURLcode> finished;
    CURLMcode multiError = CURLM_OK;
    while (!shared.stop.load()) {
        int running = 0;
        multiError = curl_multi_perform(multi, &running);
        if (multiError != CURLM_OK) break;
        if (running == 0) {
            // No transfer is running any more, so its result waits in the message queue. If no
            // such message turns up, finished stays empty and is reported as a failure.
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE) finished = msg->data.result;
            break;
        }
        multiError = curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        if (multiError != CURLM_OK) break;
    }
    std::optional<FetchResult> out;
    // When stopping, even a completed transfer is dropped and the empty result tells the worker to
    // cancel its answer.
    if (!shared.stop.load()) {
        if (!finished) {
            fail(multiError != CURLM_OK ? curl_multi_strerror(multiError) : "the transfer did not finish");
        } else if (*finished != CURLE_OK) {
            if (body.tooLarge || *finished == CURLE_FILESIZE_EXCEEDED)
                fail("the body is larger than " + std::to_string(req.maxBodyBytes) + " bytes");
            else
                fail(TransferError(easy, *finished, errorBuffer));
        } else {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            std::optional<long long> retryAfter;
            // Only these two statuses are read as throttling, and only with a usable Retry-After;
            // without one they fail like any other status. A 503 with "120" at 10:00:00 gives an
            // end time of 10:02:00.
            if (status == 429 || status == 503) retryAfter = RetryAfterSeconds(easy);
            if (status == 200) {
                ReadDocument(body.text, req.urlForLog, r);
            } else if (retryAfter) {
                r.info.lastFetchFailureReason = FetchFailureReason::Throttled;
                r.info.throttledEndTime = LocalTimeText(Clock::now() + std::chrono::seconds(*retryAfter));
                r.logs.push_back({eng::LogLevel::Error, "Remote config: GET " + req.urlForLog + " throttled (HTTP " +
                                                            std::to_string(status) + ") until " +
                                                            r.info.throttledEndTime});
            } else {
                fail("HTTP " + std::to_string(status));
            }
        }
        // Stamped when the transfer ends, so time spent waiting in the queue counts towards the
        // age of the values.
        r.finishedAt = std::chrono::steady_clock::now();
        out = std::move(r);
    }
    return out;
}

}  // namespace

// The queue is kept by reference and must outlive the adapter. A timeout below 1 ms is raised to 1
// ms, because libcurl reads a total timeout of 0 as no limit.
HttpRemoteConfig::HttpRemoteConfig(std::string url, eng::MainThreadQueue& queue, std::chrono::milliseconds timeout,
                                   std::size_t maxBodyBytes)
    : url_(std::move(url)),
      queue_(queue),
      timeout_(std::max(timeout, std::chrono::milliseconds(1))),
      maxBodyBytes_(maxBodyBytes),
      shared_(std::make_shared<Shared>()) {
    const CheckedUrl checked = CheckUrl(url_);
    urlValid_ = checked.valid;
    urlForLog_ = checked.forLog;
}

HttpRemoteConfig::~HttpRemoteConfig() {
    // Set before the wake-up: a worker woken first could find stop still false and go back to
    // waiting.
    shared_->stop = true;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->multi) curl_multi_wakeup(shared_->multi);
    }
    if (worker_.joinable()) worker_.join();
}

void HttpRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::string problem;
    if (!CurlReady())
        problem = "Remote config: libcurl could not be initialised";
    else if (!urlValid_)
        problem = "Remote config: \"" + urlForLog_ + "\" is not an http or https address";
    const DependencyStatus status = problem.empty() ? DependencyStatus::Available : DependencyStatus::UnavailableInvalid;
    // The status is already known, but it goes through the queue like a fetch's answer, and is
    // dropped if the adapter is destroyed first.
    queue_.Post([weak = std::weak_ptr<Shared>(shared_), done = std::move(done), status, problem] {
        if (!weak.lock()) return;
        if (!problem.empty()) eng::Debug::LogError(problem);
        if (done) done(status);
    });
}

void HttpRemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    const std::weak_ptr<Shared> weak(shared_);
    FetchResult immediate;
    // Neither early answer may touch the shared state: a refused call would otherwise clear the
    // busy flag of the fetch that is still running.
    immediate.changesState = false;
    bool answerNow = false;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->busy) {
            immediate.logs.push_back({eng::LogLevel::Error, "Remote config: GET " + urlForLog_ +
                                                                " not started: the previous fetch is still running"});
            answerNow = true;
        } else if (cacheAgeSeconds > 0 && shared_->lastSuccess &&
                   std::chrono::steady_clock::now() - *shared_->lastSuccess <
                       std::chrono::duration<double>(cacheAgeSeconds)) {
            // For example, with a cache age of 3600 a success 600 seconds ago is answered without
            // a request. An age of 0 or less always goes on to fetch.
            immediate.outcome = FetchOutcome::Completed;  // the active values are young enough
            answerNow = true;
        }
    }
    if (answerNow) {
        queue_.Post(MakeAnswer(weak, std::move(done), std::move(immediate)));
        return;
    }
    if (!CurlReady() || !urlValid_) {
        FetchResult r;
        r.logs.push_back({eng::LogLevel::Error,
                          "Remote config: cannot GET \"" + urlForLog_ + "\": not an http or https address"});
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            // Held until the posted answer clears it, so a second call before then is refused as
            // with a real transfer.
            shared_->busy = true;
        }
        queue_.Post(MakeAnswer(weak, std::move(done), std::move(r)));
        return;
    }
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (worker_.joinable()) worker_.join();  // its answer is posted, so it has finished or is about to
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->busy = true;
        shared_->info.lastFetchStatus = LastFetchStatus::Pending;
    }
    // Announced before the thread exists, so the worker's matching PostAnswer or CancelAnswer
    // cannot come first.
    queue_.ExpectAnswer();
    worker_ = std::thread([shared = shared_, &queue = queue_, req = GetRequest{url_, urlForLog_, timeout_, maxBodyBytes_},
                           done = std::move(done)]() mutable {
        std::optional<FetchResult> result;
        try {
            result = RunGet(req, *shared);
        } catch (const std::exception& e) {
            // An exception leaving the thread would terminate the program. It becomes an ordinary
            // failed result, whose answer also clears busy.
            result = FetchResult{};
            result->logs.push_back({eng::LogLevel::Error, "Remote config: GET " + req.urlForLog + " failed: " + e.what()});
        }
        if (result && !shared->stop.load())
            queue.PostAnswer(MakeAnswer(std::weak_ptr<Shared>(shared), std::move(done), std::move(*result)));
        else
            queue.CancelAnswer();
    });
}

ConfigInfo HttpRemoteConfig::Info() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->info;
}

// Returns a copy made under the lock. A missing key gives an empty string, just like a key whose
// value is empty.
std::string HttpRemoteConfig::GetString(const std::string& key) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    const auto it = shared_->values.find(key);
    return it == shared_->values.end() ? std::string() : it->second;
}

}  // namespace ironpulse
