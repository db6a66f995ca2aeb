#pragma once
// Shared by the fuzz targets. A finding is an abort: libFuzzer keeps the input that caused it.
// Besides crashes and sanitizer reports, a target aborts when a log line or an error
// message quotes more than a little of the input, and when what a parser wrote does not
// read back as what it read.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace KfFuzz {

// Generous: a message may hold a few quotes of at most about 80 characters, plus paths.
inline constexpr std::size_t kLongestMessage = 2000;

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s\n%.*s\n", what, static_cast<int>(detail.size() > 400 ? 400 : detail.size()), detail.data());
    std::abort();
}

inline void Check(bool condition, const char* what, std::string_view detail = {}) {
    if (!condition) Fail(what, detail);
}

inline void CheckShortMessage(std::string_view message) {
    Check(message.size() <= kLongestMessage, "a message quotes too much of the input", message);
}

// Log lines go nowhere, but each must be short.
inline void QuietButCheckedLog() {
    Engine::SetLogSink([](const Engine::LogEntry& entry) { CheckShortMessage(entry.text); });
}

}  // namespace KfFuzz
