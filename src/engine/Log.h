#pragma once
// Console log of the engine: plain lines, normal or error. Lines are kept so that
// tests and the headless driver can look for them; echo to stdout/stderr is optional.
#include <mutex>
#include <string>
#include <string_view>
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

private:
    mutable std::mutex mutex_;  // services may log from their worker threads
    std::vector<LogLine> lines_;
    std::size_t maxLines_ = 100000;
    bool echo_ = true;
};

struct Debug {
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
};

}  // namespace eng
