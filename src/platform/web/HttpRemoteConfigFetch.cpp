// HttpRemoteConfig in the browser: the page's fetch carries the GET (the server must allow the
// page's origin), its callbacks run on the page's one thread between frames, and the answer
// reaches the game through the main-thread queue as on the desktop. The worker thread of the
// desktop adapter is never started here.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>

#include "data/RemoteDocument.h"
#include "engine/Log.h"
#include "platform/net/HttpRemoteConfig.h"

namespace ironpulse {

struct HttpRemoteConfig::Shared {
    std::map<std::string, std::string> values;  // the active values
    ConfigInfo info;
    std::optional<std::chrono::steady_clock::time_point> lastSuccess;
    bool busy = false;                     // a fetch has started and its answer has not run yet
    emscripten_fetch_t* inFlight = nullptr;  // closed (aborted) by the destructor
};

namespace {

using Clock = std::chrono::system_clock;
constexpr long long kMaxRetryAfterSeconds = 365LL * 24 * 3600;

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

// Only http and https with a host are accepted. The logged form leaves out the user name,
// password, query and fragment so that an access key in the address never reaches a log.
CheckedUrl CheckUrl(const std::string& url) {
    CheckedUrl out;
    out.forLog = url;
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t schemeEnd = lower.rfind("http://", 0) == 0 ? 7 : lower.rfind("https://", 0) == 0 ? 8 : 0;
    if (schemeEnd == 0) return out;
    const std::size_t authorityEnd = std::min(url.find_first_of("/?#", schemeEnd), url.size());
    std::string authority = url.substr(schemeEnd, authorityEnd - schemeEnd);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host = authority;
    if (!host.empty() && host[0] == '[') host = host.substr(0, host.find(']') + 1);
    else host = host.substr(0, host.find(':'));
    out.valid = !host.empty() && host != "[]";
    std::size_t pathEnd = std::min(url.find_first_of("?#", authorityEnd), url.size());
    out.forLog = url.substr(0, schemeEnd) + authority + url.substr(authorityEnd, pathEnd - authorityEnd);
    if (authorityEnd == url.size() || url[authorityEnd] != '/') out.forLog.insert(schemeEnd + authority.size(), "/");
    return out;
}

// Delta-seconds or an HTTP date; nullopt when the header is missing or unreadable (a page from
// another origin sees it only when the server exposes it).
std::optional<long long> RetryAfterSeconds(emscripten_fetch_t* fetch) {
    const std::size_t len = emscripten_fetch_get_response_headers_length(fetch);
    if (len == 0) return std::nullopt;
    std::string headers(len + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    std::optional<std::string> value;
    char** pairs = emscripten_fetch_unpack_response_headers(headers.c_str());
    for (char** p = pairs; p && p[0] && p[1]; p += 2) {
        std::string name = p[0];
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == "retry-after") value = p[1];
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    if (!value) return std::nullopt;
    std::string v = *value;
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    v.erase(v.begin(), std::find_if(v.begin(), v.end(), notSpace));
    v.erase(std::find_if(v.rbegin(), v.rend(), notSpace).base(), v.end());
    if (v.empty()) return std::nullopt;
    if (std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); })) {
        long long seconds = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
        if (ec == std::errc::result_out_of_range) return kMaxRetryAfterSeconds;
        if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
        return std::min(seconds, kMaxRetryAfterSeconds);
    }
    std::tm tm{};
    const char* end = strptime(v.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    if (!end || *end) return std::nullopt;
    return std::clamp<long long>(static_cast<long long>(timegm(&tm)) - static_cast<long long>(std::time(nullptr)), 0,
                                 kMaxRetryAfterSeconds);
}

// One fetch in flight: what its callbacks need once the browser answers.
struct Request {
    std::weak_ptr<HttpRemoteConfig::Shared> shared;
    eng::MainThreadQueue* queue;
    std::string urlForLog;
    std::size_t maxBodyBytes;
    std::function<void(FetchOutcome)> done;
};

// Runs on the main thread when the answer is drained: the new state, its log line, the callback.
void Answer(Request& req, FetchOutcome outcome, ConfigInfo info, std::map<std::string, std::string> values,
            eng::LogLevel level, std::string logLine) {
    req.queue->PostAnswer([weak = req.shared, done = std::move(req.done), outcome, info = std::move(info),
                           values = std::move(values), level, logLine = std::move(logLine),
                           finishedAt = std::chrono::steady_clock::now()]() mutable {
        auto shared = weak.lock();
        if (!shared) return;  // the adapter is gone: its caller is not waiting any more
        switch (level) {
            case eng::LogLevel::Info: eng::Debug::Log(logLine); break;
            case eng::LogLevel::Warning: eng::Debug::LogWarning(logLine); break;
            case eng::LogLevel::Error: eng::Debug::LogError(logLine); break;
        }
        shared->busy = false;
        shared->info.lastFetchStatus = info.lastFetchStatus;
        shared->info.lastFetchFailureReason = info.lastFetchFailureReason;
        shared->info.throttledEndTime = info.throttledEndTime;
        if (outcome == FetchOutcome::Completed) {
            shared->info.fetchTime = info.fetchTime;
            shared->values = std::move(values);
            shared->lastSuccess = finishedAt;
        }
        if (done) done(outcome);
    });
}

// Both of the browser's callbacks end here, exactly once per fetch.
void Finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Request> req(static_cast<Request*>(fetch->userData));
    auto shared = req->shared.lock();
    if (!shared || shared->inFlight != fetch) {  // closed by the destructor
        req->queue->CancelAnswer();
        return;  // the destructor closes the fetch
    }
    shared->inFlight = nullptr;
    const std::string prefix = "Remote config: GET " + req->urlForLog + " failed: ";
    const ConfigInfo failed{LastFetchStatus::Failure, FetchFailureReason::Error, {}, {}};
    const unsigned status = fetch->status;
    if (status == 200 && fetch->numBytes > req->maxBodyBytes) {
        Answer(*req, FetchOutcome::Faulted, failed, {}, eng::LogLevel::Error,
               prefix + "the body is larger than " + std::to_string(req->maxBodyBytes) + " bytes");
    } else if (status == 200) {
        RemoteDocument doc = ParseRemoteDocument(std::string_view(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
        if (!doc.ok) {
            Answer(*req, FetchOutcome::Faulted, failed, {}, eng::LogLevel::Error, prefix + doc.error);
        } else {
            for (const auto& [key, kind] : doc.ignored)
                eng::Debug::LogWarning("Remote config: key \"" + key + "\" ignored: its value is " + kind +
                                       ", not a JSON text");
            const std::string line = "Remote config: GET " + req->urlForLog + " gave " +
                                     std::to_string(doc.values.size()) + " values";
            Answer(*req, FetchOutcome::Completed,
                   ConfigInfo{LastFetchStatus::Success, FetchFailureReason::Invalid, {}, LocalTimeText(Clock::now())},
                   std::move(doc.values), eng::LogLevel::Info, line);
        }
    } else if (status == 0) {
        // The browser tells a page no more than this about a refused, unreachable or timed-out
        // connection, or an answer its origin may not read (its status text is left unset).
        Answer(*req, FetchOutcome::Faulted, failed, {}, eng::LogLevel::Error,
               prefix + "no answer (the connection failed or timed out, or the server does not allow this page)");
    } else if (auto retry = (status == 429 || status == 503) ? RetryAfterSeconds(fetch) : std::nullopt) {
        ConfigInfo throttled{LastFetchStatus::Failure, FetchFailureReason::Throttled,
                             LocalTimeText(Clock::now() + std::chrono::seconds(*retry)), {}};
        const std::string line = "Remote config: GET " + req->urlForLog + " throttled (HTTP " +
                                 std::to_string(status) + ") until " + throttled.throttledEndTime;
        Answer(*req, FetchOutcome::Faulted, throttled, {}, eng::LogLevel::Error, line);
    } else {
        Answer(*req, FetchOutcome::Faulted, failed, {}, eng::LogLevel::Error, prefix + "HTTP " + std::to_string(status));
    }
    emscripten_fetch_close(fetch);
}

}  // namespace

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
    if (emscripten_fetch_t* f = shared_->inFlight) {
        shared_->inFlight = nullptr;
        emscripten_fetch_close(f);  // aborts it; its callback finds the adapter gone
    }
}

void HttpRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::string problem;
    if (!urlValid_) problem = "Remote config: \"" + urlForLog_ + "\" is not an http or https address";
    const DependencyStatus status = problem.empty() ? DependencyStatus::Available : DependencyStatus::UnavailableInvalid;
    queue_.Post([weak = std::weak_ptr<Shared>(shared_), done = std::move(done), status, problem] {
        if (!weak.lock()) return;
        if (!problem.empty()) eng::Debug::LogError(problem);
        if (done) done(status);
    });
}

void HttpRemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    const std::weak_ptr<Shared> weak(shared_);
    auto answerNow = [&](FetchOutcome outcome, std::string error) {
        queue_.Post([weak, done = std::move(done), outcome, error = std::move(error)] {
            if (!weak.lock()) return;
            if (!error.empty()) eng::Debug::LogError(error);
            if (done) done(outcome);
        });
    };
    if (shared_->busy)
        return answerNow(FetchOutcome::Faulted,
                         "Remote config: GET " + urlForLog_ + " not started: the previous fetch is still running");
    if (cacheAgeSeconds > 0 && shared_->lastSuccess &&
        std::chrono::steady_clock::now() - *shared_->lastSuccess < std::chrono::duration<double>(cacheAgeSeconds))
        return answerNow(FetchOutcome::Completed, {});  // the active values are young enough
    shared_->busy = true;
    if (!urlValid_) {
        queue_.ExpectAnswer();
        Request req{weak, &queue_, urlForLog_, maxBodyBytes_, std::move(done)};
        Answer(req, FetchOutcome::Faulted, ConfigInfo{LastFetchStatus::Failure, FetchFailureReason::Error, {}, {}},
               {}, eng::LogLevel::Error, "Remote config: cannot GET \"" + urlForLog_ + "\": not an http or https address");
        return;
    }
    shared_->info.lastFetchStatus = LastFetchStatus::Pending;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout_.count());
    attr.userData = new Request{weak, &queue_, urlForLog_, maxBodyBytes_, std::move(done)};
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    queue_.ExpectAnswer();
    shared_->inFlight = emscripten_fetch(&attr, url_.c_str());
}

ConfigInfo HttpRemoteConfig::Info() const { return shared_->info; }

std::string HttpRemoteConfig::GetString(const std::string& key) const {
    const auto it = shared_->values.find(key);
    return it == shared_->values.end() ? std::string() : it->second;
}

}  // namespace ironpulse
