/*
 * Copies each log line to every living LogCapture and, while gEcho is on, prints it to stderr. A
 * capture joins a shared list when built and leaves it when destroyed, with the echo switched off
 * at its start. The list and the flag have no locking, so logging and capturing must not overlap
 * across threads.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace engine {
namespace {
bool gEcho = true;
// Built on first use, so a line logged during static initialization finds a ready list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c : Captures()) c->entries_.push_back({level, std::string(text)});
    if (gEcho) {
        // The precision limits the read, since a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::exception& e, std::string_view where) {
    Write(LogLevel::Error,
          where.empty() ? Str("exception: ", e.what()) : Str(where, ": exception: ", e.what()));
}
void Log::SetEcho(bool on) { gEcho = on; }

// Nested captures must end in reverse order: the inner one restores false, the outer one the
// setting from before both.
LogCapture::LogCapture() : prevEcho_(gEcho) {
    Captures().push_back(this);
    gEcho = false;
}
LogCapture::~LogCapture() {
    auto& list = Captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    gEcho = prevEcho_;
}
// An empty fragment matches any entry, yet the result is still false when nothing was captured.
bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}
int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
