/*
 * Keeps log lines in a bounded list behind a mutex and can echo them to the console. The Debug
 * calls go through Emit, which writes to the current world's log, or only to the console when
 * there is no world, so such lines cannot be searched later.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/World.h"

namespace eng {

void LogSink::Write(LogLevel level, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (echo_) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "%s\n", text.c_str());
        std::fflush(out);
    }
    // A full log drops its oldest half in one go, so the shift is rare: at 100000 lines, 50000 go
    // before the new one is added.
    if (lines_.size() >= maxLines_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(maxLines_ / 2));
    lines_.push_back({level, std::move(text)});
}

bool LogSink::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogSink::Count(std::string_view fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

std::vector<LogLine> LogSink::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool LogSink::FirstTime(const std::string& tag) {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_.insert(tag).second;
}

// Seen tags stay, so an error reported once remains silent after a clear.
void LogSink::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

namespace {
void Emit(LogLevel level, std::string_view text) {
    if (World* w = World::TryGet()) {
        w->log.Write(level, std::string(text));
        return;
    }
    // No world (start-up, tools): straight to the console.
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(out, "%.*s\n", static_cast<int>(text.size()), text.data());
}
}  // namespace

void Debug::Log(std::string_view text) { Emit(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Emit(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Emit(LogLevel::Error, text); }

void Debug::LogErrorOnce(const std::string& tag, std::string_view text) {
    World* w = World::TryGet();
    // Without a world there is no tag set, so the line is written on each call.
    if (!w || w->log.FirstTime(tag)) Emit(LogLevel::Error, text);
}

}  // namespace eng
