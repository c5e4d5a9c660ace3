#include "platform/analytics/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>

#include "engine/Log.h"

namespace ironpulse {

namespace {

using Json = nlohmann::ordered_json;  // keeps the parameters in the order they were given

// Cuts at most MaxTextBytes without splitting a UTF-8 sequence (continuation bytes are
// 10xxxxxx), so a cut text is still valid where the original was.
std::string Capped(std::string_view text) {
    if (text.size() <= JsonLinesAnalytics::MaxTextBytes) return std::string(text);
    std::size_t cut = JsonLinesAnalytics::MaxTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut));
}

// RFC 3339 local time with its offset from UTC, e.g. 2026-10-25T02:30:00.000+01:00: the lines
// sort by instant across a change of summer time or time zone, and still read as the player's
// own clock.
std::string Rfc3339(const eng::DateTime& utc, int64_t offsetSeconds) {
    const eng::DateTime t{utc.ticks + offsetSeconds * eng::DateTime::TicksPerSecond, eng::DateTime::Kind::Local};
    const int64_t ms = (t.ticks % eng::DateTime::TicksPerSecond) / (eng::DateTime::TicksPerSecond / 1000);
    const int64_t minutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", t.year(), t.month(), t.day(),
                  t.hour(), t.minute(), t.second(), static_cast<int>(ms), offsetSeconds < 0 ? '-' : '+',
                  static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
    return buf;
}

std::string Line(const std::string& time, const std::string& name, const std::vector<AnalyticsParam>& params) {
    Json line;
    line["time"] = time;
    line["name"] = Capped(name);
    Json values = Json::object();
    for (const auto& p : params) {
        Json& slot = values[Capped(p.name)];
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    slot = Capped(v);
                else
                    slot = v;
            },
            p.value);
    }
    line["params"] = std::move(values);
    // Bytes that are not UTF-8 become U+FFFD instead of failing the whole event.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, std::shared_ptr<eng::IClock> clock)
    : path_(std::move(path)), clock_(clock ? std::move(clock) : std::make_shared<eng::SystemClock>()) {
    try {
        std::lock_guard<std::mutex> lock(mutex_);
        Open(clock_->UtcNow());
    } catch (...) {
        // Not being able to start the file is the same as a failed open: retried later.
    }
}

JsonLinesAnalytics::~JsonLinesAnalytics() { Close(); }

bool JsonLinesAnalytics::IsWriting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fd_ >= 0;
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    try {
        std::lock_guard<std::mutex> lock(mutex_);
        const eng::DateTime now = clock_->UtcNow();
        std::string bytes = Line(Rfc3339(now, clock_->UtcOffsetSeconds(now)), name, params);
        if (echo_) echo_(bytes.substr(0, bytes.size() - 1));
        if (!EnsureOpen(now)) return;
        // Close the damaged line first so that a reader going line by line loses only it.
        if (partialLine_) bytes.insert(bytes.begin(), '\n');
        if (WriteAll(bytes)) {
            partialLine_ = false;
            failureReported_ = false;
        } else {
            lastAttempt_ = now;  // a full disk is retried on the same schedule as a failed open
        }
    } catch (...) {
        // Out of memory or the like: this event is lost, the game goes on.
    }
}

bool JsonLinesAnalytics::EnsureOpen(const eng::DateTime& now) {
    if (fd_ >= 0) return true;
    if (attempted_) {
        const double since = now.TotalSecondsSince(lastAttempt_);
        // A clock set back counts as time passed, or the sink could stay shut for good.
        if (since >= 0 && since < RetrySeconds) return false;
    }
    return Open(now);
}

bool JsonLinesAnalytics::Open(const eng::DateTime& now) {
    attempted_ = true;
    lastAttempt_ = now;
    const std::filesystem::path file(path_);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);  // open reports failures

    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        ReportFailure("open", errno);
        return false;
    }
    fd_ = fd;
    // A previous run may have died in the middle of a line.
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const int rd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (rd >= 0) {
            char last = '\n';
            if (::pread(rd, &last, 1, st.st_size - 1) == 1 && last != '\n') partialLine_ = true;
            ::close(rd);
        }
    }
    return true;
}

void JsonLinesAnalytics::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool JsonLinesAnalytics::WriteAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;  // a write that takes nothing means no room
            if (done > 0) partialLine_ = true;
            ReportFailure("write to", error);
            Close();  // reopened on the retry schedule
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void JsonLinesAnalytics::ReportFailure(const char* action, int error) {
    if (failureReported_) return;
    failureReported_ = true;
    eng::Debug::LogError("Analytics: cannot " + std::string(action) + " \"" + path_ + "\" (" + ErrorText(error) +
                         "); events are dropped until it works again (next try in " +
                         std::to_string(static_cast<int>(RetrySeconds)) + " s)");
}

}  // namespace ironpulse
