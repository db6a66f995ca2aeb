#pragma once
// Engine log: three levels, one sink. Tests install a capture to read what was logged.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogAt(LogLevel level, std::string_view text);

// Outside input (file contents, remote values, user text) as it may appear in a log line or
// an error message: in single quotes, at most kQuotedInputLimit bytes of it, cut between
// characters, with control characters and bytes that are not UTF-8 escaped (\n, \x01) so a
// quote can neither flood the log nor break its line. A longer text ends in an ellipsis
// and its full length: 'abc…' (20971520 bytes).
inline constexpr std::size_t kQuotedInputLimit = 80;
std::string QuoteInput(std::string_view text);

// Replaces where log lines go (default: stdout for Info, stderr otherwise).
// Returns the previous sink so a scope can restore it.
using LogSink = std::function<void(const LogEntry&)>;
LogSink SetLogSink(LogSink sink);

// Collects every entry logged while it lives; nests (the inner capture sees them first
// and passes them on to the outer sink only when `forward` is true).
class LogCapture {
public:
    explicit LogCapture(bool forward = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    LogSink _previous;
    bool _forward;
};

}  // namespace Engine
