#pragma once
// Desktop analytics: every event becomes one JSON object on its own line, appended to
// a file in the data folder, e.g.
//   {"time":"2026-01-01T13:00:00.250+01:00","name":"spent_coin","params":{"gender":"Female","amount":120}}
// Texts stay strings, integers stay integers and doubles keep a decimal point, so the
// kinds survive a round trip. Each line goes to the file in one write as the event
// happens: a crash loses nothing that was reported before it.
//
// The sink must never get in the game's way. When the file cannot be opened or
// written (read-only folder, full disk) it logs one error line, drops events quietly
// and tries to open the file again at most every RetrySeconds.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "services/Analytics.h"

namespace ironpulse {

class JsonLinesAnalytics final : public IAnalytics {
public:
    // Longest text kept per value, bytes; longer texts are cut at a character boundary
    // so that one runaway value cannot fill the disk.
    static constexpr std::size_t MaxTextBytes = 1024;
    static constexpr double RetrySeconds = 30;

    // Opens (creating the folders and the file) at once. `clock` gives the local time
    // stamped on each line and paces the retries; null means the system clock.
    explicit JsonLinesAnalytics(std::string path, std::shared_ptr<eng::IClock> clock = nullptr);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    // Never throws.
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;

    const std::string& Path() const { return path_; }
    // Also hands every line (without its newline) to `echo`, written to the file or not; the
    // browser build shows them on the page's console.
    void EchoLines(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }
    // True while the file is open and no write has failed since.
    bool IsWriting() const;

private:
    bool EnsureOpen(const eng::DateTime& now);
    bool Open(const eng::DateTime& now);
    void Close();
    bool WriteAll(const std::string& bytes);
    void ReportFailure(const char* action, int error);

    std::string path_;
    std::shared_ptr<eng::IClock> clock_;
    mutable std::mutex mutex_;  // ads and attribution callbacks may report from other threads
    int fd_ = -1;
    bool failureReported_ = false;  // one error line per spell of failure
    bool attempted_ = false;
    eng::DateTime lastAttempt_;
    bool partialLine_ = false;  // the file ends inside a line (an earlier write was cut short)
    std::function<void(const std::string&)> echo_;
};

}  // namespace ironpulse
