/*
 * Routes log entries to one replaceable, process-wide sink and turns outside input into quotable
 * text. Log, LogWarning and LogError go through LogAt, which builds the entry and calls whatever
 * Sink() holds. LogCapture installs itself through SetLogSink and puts the previous sink back when
 * destroyed, so nested captures must end in reverse order of creation.
 */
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
    // Built on first use, so logging from another source's static initialisation already finds the
    // default sink.
    static LogSink sink = DefaultSink;
    return sink;
}

// Length of the UTF-8 sequence that starts `text` (1 to 4 bytes), or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only begin overlong forms; 80 to BF are
    // continuation bytes and cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // Must come before the loop, which would otherwise read past the end of a truncated sequence.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    // No overlong forms, surrogates or code points past U+10FFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    // ED A0 80 would decode to U+D800, the first surrogate.
    if (lead == 0xED && byte(1) > 0x9F) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;
    return length;
}

}  // namespace

std::string QuoteInput(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        // The limit counts input bytes, not escaped output. At offset 79 a one-byte character
        // still fits (80), while a two-byte one would reach 81 and ends the quote before it.
        if (at + (length ? length : 1) > kQuotedInputLimit) break;
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (length > 1) {
            out.append(text.substr(at, length));
        } else if (length == 1 && c >= 0x20 && c != 0x7F) {
            out.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
        // An invalid byte advances by one, so a valid character right after it is still
        // recognised.
        at += length ? length : 1;
    }
    if (at == text.size()) return out + "'";
    return out + "\xE2\x80\xA6' (" + std::to_string(text.size()) + " bytes)";
}

void LogAt(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    // An empty sink drops the entry silently.
    if (Sink()) Sink()(entry);
}

void Log(std::string_view text) { LogAt(LogLevel::Info, text); }
void LogWarning(std::string_view text) { LogAt(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogAt(LogLevel::Error, text); }

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

LogCapture::LogCapture(bool forward) : _forward(forward) {
    // The lambda holds this object's address, so the capture must stay in place while installed.
    _previous = SetLogSink([this](const LogEntry& entry) {
        _entries.push_back(entry);
        if (_forward && _previous) _previous(entry);
    });
}

LogCapture::~LogCapture() { SetLogSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view fragment) const {
    // An empty fragment matches as soon as one entry exists.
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
