/*
 * These tests check the text form of time points, mostly by writing a time, parsing the text and
 * comparing the two instants. Fixed times come from At, so expected texts can be written out in
 * full, while the current time can only be bracketed between clock readings. Local text depends on
 * the process's time zone, so one test swaps TZ through a scope object that puts the old value
 * back. The last test goes to the ends of the clock's range, where the text's 100 ns step is
 * coarser than a nanosecond clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ratio>
#include <string>

#include "engine/util/DateTimeText.h"

namespace Engine {
namespace {

using namespace std::chrono;

// Adds both parts before converting to the clock's tick, so a negative fraction borrows from the
// seconds: At(0, -1) is 23:59:59.999999 on the last day of 1969. The explicit cast also compiles
// when the clock's tick is coarser than a microsecond.
TimePoint At(std::int64_t unixSeconds, std::int64_t microseconds = 0) {
    return TimePoint(duration_cast<TimePoint::duration>(seconds(unixSeconds) + std::chrono::microseconds(microseconds)));
}

TEST(DateTimeText, FormatsRoundTripTextAndParsesItBack) {
    struct Case {
        TimePoint time;
        const char* text;
    };
    // The text has seven fraction digits, so microsecond input leaves a final 0. The rows cover an
    // instant before 1970 and two leap days, one of them in 2000, a century year that is divisible
    // by 400.
    const Case cases[] = {
        {At(1798029217, 123456), "2026-12-23T12:33:37.1234560Z"},
        {At(0), "1970-01-01T00:00:00.0000000Z"},
        {At(0, -1), "1969-12-31T23:59:59.9999990Z"},
        {At(1709251199, 999999), "2024-02-29T23:59:59.9999990Z"},
        {At(951782400), "2000-02-29T00:00:00.0000000Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRoundTripUtc(c.time), c.text);
        const auto parsed = ParseRoundTrip(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.time) << c.text;
    }
    // The compact form drops the fraction instead of rounding it: 37.999999 seconds stays 37.
    EXPECT_EQ(FormatCompactUtc(At(1798029217, 999999)), "20261223T123337Z");
}

TEST(DateTimeText, ParsesOffsetsShortFractionsAndRejectsTheRest) {
    // Each text below names this instant. 14:33:37 at +02:00 is two hours less in UTC, 09:03:37 at
    // -03:30 is three and a half hours more, and text without a suffix is read as UTC.
    const TimePoint expected = At(1798029217, 500000);
    for (const char* same :
         {"2026-12-23T12:33:37.5Z", "2026-12-23T14:33:37.5000000+02:00", "2026-12-23T09:03:37.50-03:30", "2026-12-23T12:33:37.5"}) {
        const auto parsed = ParseRoundTrip(same);
        ASSERT_TRUE(parsed) << same;
        EXPECT_EQ(*parsed, expected) << same;
    }
    // Fields have fixed widths and are checked against the calendar: 2026 has no 29 February, hour
    // 24 and minute 60 are refused, and a fraction needs one to seven digits after its dot.
    for (const char* bad : {"", "2026-12-23", "2026-12-23 12:33:37Z", "2026-02-29T00:00:00Z", "2026-13-01T00:00:00Z",
                            "2026-12-23T24:00:00Z", "2026-12-23T12:60:00Z", "2026-12-23T12:33:37.Z", "2026-12-23T12:33:37.12345678Z",
                            "2026-12-23T12:33:37Zjunk", "2026-12-23T12:33:37+2:00", "0000-01-01T00:00:00Z", "2026-1-23T12:33:37Z"}) {
        EXPECT_FALSE(ParseRoundTrip(bad)) << bad;
    }
    // Year 1 is valid text, but a nanosecond clock cannot hold it.
    if constexpr (std::ratio_less_equal_v<TimePoint::period, std::nano>) {
        EXPECT_FALSE(ParseRoundTrip("0001-01-01T00:00:00.0000000Z"));
    }
}

TEST(DateTimeText, NowTextsDescribeTheCurrentInstant) {
    // Rounded down, because the texts drop digits finer than their own step and could otherwise
    // seem earlier than this reading.
    const TimePoint before = floor<microseconds>(system_clock::now());
    const std::string utc = UtcNowText();
    const std::string local = LocalNowText();
    const TimePoint after = system_clock::now();

    // Ten characters of date, the T, eight of time, the dot, seven digits and the Z make 28.
    ASSERT_EQ(utc.size(), 28u);
    EXPECT_EQ(utc[10], 'T');
    EXPECT_EQ(utc.back(), 'Z');
    const auto fromUtc = ParseRoundTrip(utc);
    const auto fromLocal = ParseRoundTrip(local);
    ASSERT_TRUE(fromUtc);
    ASSERT_TRUE(fromLocal) << local;
    EXPECT_GE(*fromUtc, before - microseconds(1));
    EXPECT_LE(*fromUtc, after);
    // The local text was taken after the UTC one, so it may not be earlier, apart from the
    // microsecond of slack.
    EXPECT_GE(*fromLocal, *fromUtc - microseconds(1));
    EXPECT_LE(*fromLocal, after);

    const std::int64_t seconds = UnixSecondsNow();
    EXPECT_GE(seconds, ToUnixSeconds(before));
    // The clock is read afresh here: the earlier upper reading came before UnixSecondsNow, and a
    // second may have ticked over in between.
    EXPECT_LE(seconds, ToUnixSeconds(system_clock::now()));
}

// Sets the process's time zone for one scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The value is copied before setenv runs, since changing the variable can invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An unset variable is removed again and not left empty, and tzset makes the C library take up
    // the restored zone.
    ~ScopedTimeZone() {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at construction.
    std::optional<std::string> _old;
};

TEST(DateTimeText, LocalTextParsesBackToTheSameInstantEvenWithOffsetsInSeconds) {
    // Offsets such as the local mean times of the 19th century have seconds, which the
    // text cannot show: what is written still names the same instant.
    for (const char* zone : {"LMT-0:19:32", "LMT+4:56:02", "LMT+15:56:08", "UTC0", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        // Lives for one pass of the loop, so each zone is undone before the next is set. In these
        // POSIX strings a plus sign means west of Greenwich: LMT+4:56:02 is behind UTC.
        ScopedTimeZone scoped(zone);
        for (const TimePoint time : {At(1798029217, 123456), At(-2000000000, 999999), At(0)}) {
            const std::string text = FormatRoundTripLocal(time);
            const auto parsed = ParseRoundTrip(text);
            ASSERT_TRUE(parsed) << zone << " " << text;
            EXPECT_EQ(*parsed, time) << zone << " " << text;
        }
    }
}

TEST(DateTimeText, TheExtremeTimePointsRoundTripToTheTick) {
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The points one hour inside each end check times close to the limits as well as the limits
    // themselves.
    for (const TimePoint time : {TimePoint::min(), TimePoint::max(), TimePoint::min() + hours(1), TimePoint::max() - hours(1)}) {
        for (const std::string& text : {FormatRoundTripUtc(time), FormatRoundTripLocal(time)}) {
            const auto parsed = ParseRoundTrip(text);
            ASSERT_TRUE(parsed) << text;
            // A finer clock loses what lies below 100 ns, so the difference must stay under one
            // tick. Formatting the parsed value again must then give the same text, so nothing
            // more is lost on a second trip.
            EXPECT_LT(abs(duration_cast<nanoseconds>(*parsed - time)), nanoseconds(Ticks(1))) << text;
            EXPECT_EQ(FormatRoundTripUtc(*parsed), FormatRoundTripUtc(time)) << text;
        }
    }
}

}  // namespace
}  // namespace Engine
