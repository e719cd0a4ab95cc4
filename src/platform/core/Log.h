#pragma once
// The engine's log: three levels to stderr, plus capture sinks so tests can read what was said.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Messages below this level are not printed (capture sinks still see them).
    static void SetPrintLevel(LogLevel level);
};

// While alive, records every log entry (the log still prints). Nesting is allowed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> _entries;
};

}  // namespace rt
