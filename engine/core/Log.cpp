#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace Engine {
namespace {

void DefaultSink(const LogEntry& entry) {
    FILE* out = entry.level == LogLevel::Info ? stdout : stderr;
    const char* prefix = entry.level == LogLevel::Info ? "" : entry.level == LogLevel::Warning ? "warning: " : "error: ";
    std::fprintf(out, "%s%s\n", prefix, entry.text.c_str());
}

LogSink& Sink() {
    static LogSink sink = DefaultSink;
    return sink;
}

}  // namespace

void LogAt(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    if (Sink()) Sink()(entry);
}

void Log(std::string_view text) { LogAt(LogLevel::Info, text); }
void LogWarning(std::string_view text) { LogAt(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogAt(LogLevel::Error, text); }

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

LogCapture::LogCapture(bool forward) : _forward(forward) {
    _previous = SetLogSink([this](const LogEntry& entry) {
        _entries.push_back(entry);
        if (_forward && _previous) _previous(entry);
    });
}

LogCapture::~LogCapture() { SetLogSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : _entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : _entries)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : _entries) n += e.level == level ? 1 : 0;
    return n;
}

}  // namespace Engine
