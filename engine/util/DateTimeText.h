#pragma once
// Date-times as round-trip text ("2026-12-23T12:33:37.0000000Z": seven fractional digits,
// i.e. 100-nanosecond ticks), and Unix time. Times are system_clock time points (UTC).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using TimePoint = std::chrono::system_clock::time_point;

// The current UTC time as round-trip text (the wall clock's: see WallClock).
std::string UtcNowText();
// "YYYY-MM-DDTHH:MM:SS.fffffffZ", truncated to whole 100 ns ticks; ParseRoundTrip reads every
// such text back to that tick. The clock's own extreme points, which may lie between two
// ticks, are written as the nearest tick inside its range. An instant outside the years
// 1 to 9999 (which only a clock coarser than 100 ns can hold) throws std::out_of_range.
std::string FormatRoundTripUtc(TimePoint time);
// The same instant in the device's local time with its offset in whole minutes:
// "2026-12-23T14:33:37.0000000+02:00". An offset with seconds (old local mean times) is
// written cut to its minutes, with the wall time to match, so the text names the same
// instant. Throws std::out_of_range when the local time falls outside the years 1 to 9999.
std::string FormatRoundTripLocal(TimePoint time);
std::string LocalNowText();
// "YYYYMMDDTHHMMSSZ" (whole seconds), for file names.
std::string FormatCompactUtc(TimePoint time);

// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction of 1 to 7 digits and an optional
// "Z" or "+HH:MM" / "-HH:MM" offset up to 23:59 (local mean times reached past 15 hours;
// no suffix is taken as UTC). nullopt for anything else,
// for impossible dates and for instants a system_clock time point cannot hold.
std::optional<TimePoint> ParseRoundTrip(std::string_view text);

// Whole seconds since 1970-01-01T00:00:00Z (rounded down); "now" is the wall clock's.
std::int64_t UnixSecondsNow();
std::int64_t ToUnixSeconds(TimePoint time);

}  // namespace Engine
