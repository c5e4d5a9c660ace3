/*
 * Fetches a JSON document of settings with one GET at a time and keeps the values of the last good
 * one for GetString. FetchAsync decides under the lock whether to answer at once or go on to the
 * transport; ReadResponse and ReadDocument turn what came back into a FetchResult without touching
 * the shared state, and the closure from MakeAnswer applies it on the main thread, then calls the
 * caller's callback. Answers hold Shared weakly, so one that runs after the adapter is destroyed
 * does nothing.
 */
#include "platform/net/HttpRemoteConfig.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "data/RemoteDocument.h"
#include "engine/Log.h"
#include "platform/net/RemoteConfigTransport.h"
#include "services/HttpRules.h"

namespace ironpulse {

struct HttpRemoteConfig::Shared {
    mutable std::mutex mutex;
    std::map<std::string, std::string> values;  // the active values
    ConfigInfo info;
    std::optional<std::chrono::steady_clock::time_point> lastSuccess;
    bool busy = false;  // a fetch has started and its answer has not run yet (main thread only)
};

namespace {

using Clock = std::chrono::system_clock;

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
    // Failure is the default: a path that returns early leaves Faulted, and only a readable
    // document or values still young enough set Completed.
    FetchOutcome outcome = FetchOutcome::Faulted;
    bool changesState = true;  // false for answers that are not a fetch of their own
    ConfigInfo info{LastFetchStatus::Failure, FetchFailureReason::Error, {}, {}};
    std::map<std::string, std::string> values;
    std::chrono::steady_clock::time_point finishedAt{};
    std::vector<LogEntry> logs;
};

// The closure releases the lock before `done` runs, since the callback may call Info, GetString or
// FetchAsync, which take the same mutex. `busy` is cleared before it too, so a new fetch started
// from the callback is accepted.
std::function<void()> MakeAnswer(std::weak_ptr<HttpRemoteConfig::Shared> weak,
                                 std::function<void(FetchOutcome)> done, FetchResult result) {
    return [weak = std::move(weak), done = std::move(done), result = std::move(result)]() mutable {
        auto shared = weak.lock();
        if (!shared) return;  // the adapter is gone: its caller is not waiting any more
        for (const auto& line : result.logs) Emit(line);
        // An immediate answer skips this: clearing `busy` for it would let a second GET start
        // beside the one still running.
        if (result.changesState) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->busy = false;
            ConfigInfo& info = shared->info;
            info.lastFetchStatus = result.info.lastFetchStatus;
            info.lastFetchFailureReason = result.info.lastFetchFailureReason;
            info.throttledEndTime = result.info.throttledEndTime;
            // After a failure the old values, their fetch time and `lastSuccess` stay, so the game
            // goes on with the last good set.
            if (result.outcome == FetchOutcome::Completed) {
                info.fetchTime = result.info.fetchTime;
                shared->values = std::move(result.values);
                shared->lastSuccess = result.finishedAt;
            }
        }
        if (done) done(result.outcome);
    };
}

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
    r.info = ConfigInfo{LastFetchStatus::Success, FetchFailureReason::Invalid, {}, http::LocalTimeText(Clock::now())};
    r.logs.push_back({eng::LogLevel::Info, "Remote config: GET " + urlForLog + " gave " +
                                               std::to_string(r.values.size()) + " values"});
}

// What an answer means: 200 carries the document, a busy server's 429 or 503 with a
// Retry-After is a throttle until then, anything else a failure.
FetchResult ReadResponse(const HttpResponse& response, const std::string& urlForLog) {
    FetchResult r;
    const std::string prefix = "Remote config: GET " + urlForLog + " failed: ";
    const long status = response.status;
    // Stays empty unless a 429 or 503 has a Retry-After that can be read. A 503 whose header gives
    // 120 seconds is reported as throttled until two minutes from now; without the header it is a
    // plain "HTTP 503" failure. The outcome is Faulted in both cases.
    std::optional<long long> retryAfter;
    if (response.failure.empty() && (status == 429 || status == 503) && response.retryAfter)
        retryAfter = http::RetryAfterSeconds(*response.retryAfter, RemoteConfigTransport::ReadHttpDate);
    if (!response.failure.empty()) {
        r.logs.push_back({eng::LogLevel::Error, prefix + response.failure});
    } else if (status == 200) {
        ReadDocument(response.body, urlForLog, r);
    } else if (retryAfter) {
        r.info.lastFetchFailureReason = FetchFailureReason::Throttled;
        r.info.throttledEndTime = http::LocalTimeText(Clock::now() + std::chrono::seconds(*retryAfter));
        r.logs.push_back({eng::LogLevel::Error, "Remote config: GET " + urlForLog + " throttled (HTTP " +
                                                    std::to_string(status) + ") until " + r.info.throttledEndTime});
    } else {
        r.logs.push_back({eng::LogLevel::Error, prefix + "HTTP " + std::to_string(status)});
    }
    r.finishedAt = std::chrono::steady_clock::now();
    return r;
}

}  // namespace

// `urlForLog_` and `urlValid_` are computed from `url_`, which must therefore stay declared before
// them. A bad address is not refused here but reported by the later calls. The time-out is raised
// to at least 1 ms because libcurl takes a transfer time-out of 0 as no limit.
HttpRemoteConfig::HttpRemoteConfig(std::string url, eng::MainThreadQueue& queue, std::chrono::milliseconds timeout,
                                   std::size_t maxBodyBytes)
    : url_(std::move(url)),
      urlForLog_(http::AddressForLog(url_)),
      urlValid_(RemoteConfigTransport::Accepts(url_)),
      queue_(queue),
      timeout_(std::max(timeout, std::chrono::milliseconds(1))),
      maxBodyBytes_(maxBodyBytes),
      shared_(std::make_shared<Shared>()),
      transport_(RemoteConfigTransport::Make()) {}

// Stops the transport while `shared_` still exists; `shared_` goes after it, and answers already
// queued then find their weak handle empty.
HttpRemoteConfig::~HttpRemoteConfig() { transport_.reset(); }

void HttpRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Asked before the address is judged, because Accepts also says no when libcurl failed to
    // start, and the address would get the blame.
    std::string problem = RemoteConfigTransport::Problem();
    if (!problem.empty())
        problem = "Remote config: " + problem;
    else if (!urlValid_)
        problem = "Remote config: \"" + urlForLog_ + "\" is not an http or https address";
    const DependencyStatus status = problem.empty() ? DependencyStatus::Available : DependencyStatus::UnavailableInvalid;
    queue_.Post([weak = std::weak_ptr<Shared>(shared_), done = std::move(done), status, problem] {
        if (!weak.lock()) return;
        if (!problem.empty()) eng::Debug::LogError(problem);
        if (done) done(status);
    });
}

void HttpRemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    const std::weak_ptr<Shared> weak(shared_);
    FetchResult immediate;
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
            // With an age of 3600, a success 600 seconds ago answers without a GET; an age of 0 or
            // less skips this test.
            immediate.outcome = FetchOutcome::Completed;  // the active values are young enough
            answerNow = true;
        }
    }
    if (answerNow) {
        queue_.Post(MakeAnswer(weak, std::move(done), std::move(immediate)));
        return;
    }
    if (!RemoteConfigTransport::Problem().empty() || !urlValid_) {
        FetchResult r;
        r.logs.push_back({eng::LogLevel::Error,
                          "Remote config: cannot GET \"" + urlForLog_ + "\": not an http or https address"});
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            // The answer posted below records the failure in `info` and clears `busy`; until it
            // runs, another fetch is turned down as if a transfer were under way.
            shared_->busy = true;
        }
        queue_.Post(MakeAnswer(weak, std::move(done), std::move(r)));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->busy = true;
        shared_->info.lastFetchStatus = LastFetchStatus::Pending;
    }
    // Announced before the GET starts, as the answer can come before Get returns; the callback
    // settles it with either PostAnswer or CancelAnswer.
    queue_.ExpectAnswer();
    // Runs on the transport's thread, possibly after the adapter is gone: it holds nothing of it
    // but the weak handle that the answer checks on the main thread.
    transport_->Get({url_, timeout_, maxBodyBytes_},
                    [weak, queue = &queue_, urlForLog = urlForLog_,
                     done = std::move(done)](std::optional<HttpResponse> response) mutable {
                        if (!response) return queue->CancelAnswer();
                        // The document is parsed here, on the transport's thread; the main thread
                        // only moves the finished map into place.
                        queue->PostAnswer(MakeAnswer(weak, std::move(done), ReadResponse(*response, urlForLog)));
                    });
}

ConfigInfo HttpRemoteConfig::Info() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->info;
}

std::string HttpRemoteConfig::GetString(const std::string& key) const {
    // The caller gets a copy, as the next successful answer replaces the whole map. A missing key
    // gives an empty string, and so does any key before the first successful fetch.
    std::lock_guard<std::mutex> lock(shared_->mutex);
    const auto it = shared_->values.find(key);
    return it == shared_->values.end() ? std::string() : it->second;
}

}  // namespace ironpulse
