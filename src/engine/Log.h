#pragma once
// Console log of the engine: plain lines, normal or error. Lines are kept so that
// tests and the headless driver can look for them; echo to stdout/stderr is optional.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    void Write(LogLevel level, std::string text);
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    std::vector<LogLine> Lines() const;
    void Clear();
    void SetEcho(bool echo) { echo_ = echo; }
    void SetKeepLines(std::size_t max) { maxLines_ = max; }
    // True the first time `tag` is asked about in this log's life, false after.
    bool FirstTime(const std::string& tag);

private:
    mutable std::mutex mutex_;  // services may log from their worker threads
    std::vector<LogLine> lines_;
    std::size_t maxLines_ = 100000;
    std::unordered_set<std::string> seen_;
    bool echo_ = true;
};

struct Debug {
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // An error line written once per run for each `tag` (a problem that every read would repeat).
    static void LogErrorOnce(const std::string& tag, std::string_view text);
};

}  // namespace eng
