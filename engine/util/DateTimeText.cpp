#include "engine/util/DateTimeText.h"

#include <cstdio>
#include <ctime>
#include <ratio>
#include <stdexcept>

#include "engine/core/WallClock.h"

namespace Engine {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

struct Civil {
    std::int64_t year;
    int month, day;
};

// Proleptic Gregorian calendar <-> days since 1970-01-01 (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// 0001-01-01T00:00:00 and 9999-12-31T23:59:59.9999999 as ticks since the epoch.
constexpr std::int64_t kMinTicks = -62'135'596'800LL * kTicksPerSecond;
constexpr std::int64_t kMaxTicks = 253'402'300'800LL * kTicksPerSecond - 1;

// The ticks a time point can be written as: the text's years 1 to 9999, and for a finer
// clock only the whole ticks inside its own range, so that every written text reads back.
struct TickRange {
    std::int64_t lowest, highest;
};

constexpr TickRange WritableTicks() {
    if constexpr (std::ratio_less_equal_v<TimePoint::period, Ticks::period>) {
        // A finer clock (nanoseconds natively) spans only a few centuries around 1970.
        const std::int64_t lowest = std::chrono::ceil<Ticks>(TimePoint::min().time_since_epoch()).count();
        const std::int64_t highest = std::chrono::floor<Ticks>(TimePoint::max().time_since_epoch()).count();
        return {lowest > kMinTicks ? lowest : kMinTicks, highest < kMaxTicks ? highest : kMaxTicks};
    } else {
        return {kMinTicks, kMaxTicks};
    }
}

// Whole ticks since the epoch, truncated toward the past. Throws std::out_of_range for an
// instant outside the years 1 to 9999, which the text cannot show (only a clock coarser than
// 100 ns, the web's microseconds, can hold one).
std::int64_t TicksSinceEpoch(TimePoint time) {
    constexpr TickRange range = WritableTicks();
    const auto since = time.time_since_epoch();
    if constexpr (std::ratio_greater_v<TimePoint::period, Ticks::period>) {
        // Converting a coarser clock's extremes would overflow 64-bit ticks: compare first.
        using Unit = TimePoint::duration;
        if (since < std::chrono::ceil<Unit>(Ticks(range.lowest)) || since > std::chrono::floor<Unit>(Ticks(range.highest)))
            throw std::out_of_range("The instant lies outside the years 1 to 9999, which round-trip text cannot show.");
        return std::chrono::floor<Ticks>(since).count();
    } else {
        // The clock's own ends may fall between two ticks; the nearest tick inside stands for them.
        const std::int64_t ticks = since < Ticks(range.lowest) ? range.lowest : std::chrono::floor<Ticks>(since).count();
        return ticks > range.highest ? range.highest : ticks;
    }
}

// Wall-clock text of `ticks` (since the epoch, already shifted to the wanted zone).
std::string FormatTicks(std::int64_t ticks, const char* suffix) {
    const std::int64_t seconds = FloorDiv(ticks, kTicksPerSecond);
    const std::int64_t fraction = ticks - seconds * kTicksPerSecond;
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    const Civil date = CivilFromDays(days);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%07lld%s", static_cast<long long>(date.year), date.month, date.day,
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60),
                  static_cast<long long>(fraction), suffix);
    return text;
}

// Offset of local time from UTC at `seconds`, in seconds.
std::int64_t LocalOffsetSeconds(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    const std::int64_t localSeconds = DaysFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday) * kSecondsPerDay +
                                      std::int64_t{local.tm_hour} * 3600 + std::int64_t{local.tm_min} * 60 + local.tm_sec;
    return localSeconds - seconds;
}

class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}
    bool Done() const { return _at == _text.size(); }
    bool Take(char c) {
        if (_at < _text.size() && _text[_at] == c) return ++_at, true;
        return false;
    }
    char Peek() const { return _at < _text.size() ? _text[_at] : '\0'; }
    // Exactly `count` digits.
    bool Digits(int count, std::int64_t& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            if (_at >= _text.size() || _text[_at] < '0' || _text[_at] > '9') return false;
            out = out * 10 + (_text[_at++] - '0');
        }
        return true;
    }
    // One or more digits, at most `max`; returns how many were read.
    int SomeDigits(int max, std::int64_t& out) {
        out = 0;
        int n = 0;
        while (n < max && _at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9') out = out * 10 + (_text[_at++] - '0'), ++n;
        return n;
    }

private:
    std::string_view _text;
    std::size_t _at = 0;
};

}  // namespace

std::string FormatRoundTripUtc(TimePoint time) { return FormatTicks(TicksSinceEpoch(time), "Z"); }

std::string FormatRoundTripLocal(TimePoint time) {
    const std::int64_t ticks = TicksSinceEpoch(time);
    // The text shows whole minutes of offset; zones such as the old local mean times had
    // seconds too. The wall time is shifted by the offset as written, so the text still
    // names the same instant (a few seconds from the zone's own wall clock).
    const std::int64_t offset = LocalOffsetSeconds(FloorDiv(ticks, kTicksPerSecond)) / 60 * 60;
    const std::int64_t local = ticks + offset * kTicksPerSecond;
    if (local < kMinTicks || local > kMaxTicks)
        throw std::out_of_range("The local time lies outside the years 1 to 9999, which round-trip text cannot show.");
    const std::int64_t minutes = (offset < 0 ? -offset : offset) / 60;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%c%02d:%02d", offset < 0 ? '-' : '+', static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return FormatTicks(local, suffix);
}

// "Now" is the wall clock's, so tests and headless runs read the time they set.
std::string UtcNowText() { return FormatRoundTripUtc(WallClock::UtcNow()); }
std::string LocalNowText() { return FormatRoundTripLocal(WallClock::UtcNow()); }

std::string FormatCompactUtc(TimePoint time) {
    const std::string full = FormatRoundTripUtc(time);  // YYYY-MM-DDTHH:MM:SS.fffffffZ
    std::string compact;
    for (char c : full.substr(0, full.find('.'))) {
        if (c != '-' && c != ':') compact.push_back(c);
    }
    return compact + "Z";
}

std::optional<TimePoint> ParseRoundTrip(std::string_view text) {
    Reader in(text);
    std::int64_t year, month, day, hour, minute, second;
    if (!in.Digits(4, year) || !in.Take('-') || !in.Digits(2, month) || !in.Take('-') || !in.Digits(2, day) || !in.Take('T') ||
        !in.Digits(2, hour) || !in.Take(':') || !in.Digits(2, minute) || !in.Take(':') || !in.Digits(2, second))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (in.Take('.')) {
        const int digits = in.SomeDigits(7, fraction);
        if (digits == 0) return std::nullopt;
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }
    std::int64_t offsetSeconds = 0;
    if (in.Take('Z')) {
    } else if (in.Peek() == '+' || in.Peek() == '-') {
        const bool negative = in.Peek() == '-';
        in.Take(in.Peek());
        std::int64_t offsetHours, offsetMinutes;
        if (!in.Digits(2, offsetHours) || !in.Take(':') || !in.Digits(2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (negative ? -1 : 1);
    }
    if (!in.Done()) return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, static_cast<int>(month)) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;

    const std::int64_t seconds = DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day)) * kSecondsPerDay + hour * 3600 +
                                 minute * 60 + second - offsetSeconds;
    const Ticks ticks(seconds * kTicksPerSecond + fraction);  // years 1..9999 fit easily in 64-bit ticks
    constexpr TickRange range = WritableTicks();
    if (ticks.count() < range.lowest || ticks.count() > range.highest) return std::nullopt;
    // A coarser clock (microseconds on the web) drops the sub-unit digits.
    return TimePoint(std::chrono::floor<TimePoint::duration>(ticks));
}

std::int64_t ToUnixSeconds(TimePoint time) { return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count(); }

std::int64_t UnixSecondsNow() { return ToUnixSeconds(WallClock::UtcNow()); }

}  // namespace Engine
