/*
 * Passes each message to the live captures and then, if its level is high enough, to stderr.
 * Captures enter a shared list when constructed and leave it when destroyed, so the list can hold
 * plain pointers.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace rt {
namespace {
LogLevel g_printLevel = LogLevel::Info;
// Local to the function, so the list exists even when something logs during static initialization.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
void Log::SetPrintLevel(LogLevel level) { g_printLevel = level; }

void Log::Write(LogLevel level, std::string_view message) {
    for (LogCapture* c : Captures()) c->_entries.push_back({level, std::string(message)});
    // With the print level at Error (2), a Warning (1) is captured but not printed.
    if (level >= g_printLevel) {
        // A string_view need not end in a zero byte, so its length is passed too.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& c = Captures();
    // Removed by value, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

}  // namespace rt
