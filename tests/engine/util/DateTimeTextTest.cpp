#include <gtest/gtest.h>

#include <ratio>

#include "engine/util/DateTimeText.h"

namespace Engine {
namespace {

using namespace std::chrono;

TimePoint At(std::int64_t unixSeconds, std::int64_t microseconds = 0) {
    return TimePoint(duration_cast<TimePoint::duration>(seconds(unixSeconds) + std::chrono::microseconds(microseconds)));
}

TEST(DateTimeText, FormatsRoundTripTextAndParsesItBack) {
    struct Case {
        TimePoint time;
        const char* text;
    };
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
    EXPECT_EQ(FormatCompactUtc(At(1798029217, 999999)), "20261223T123337Z");
}

TEST(DateTimeText, ParsesOffsetsShortFractionsAndRejectsTheRest) {
    const TimePoint expected = At(1798029217, 500000);
    for (const char* same :
         {"2026-12-23T12:33:37.5Z", "2026-12-23T14:33:37.5000000+02:00", "2026-12-23T09:03:37.50-03:30", "2026-12-23T12:33:37.5"}) {
        const auto parsed = ParseRoundTrip(same);
        ASSERT_TRUE(parsed) << same;
        EXPECT_EQ(*parsed, expected) << same;
    }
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
    const TimePoint before = floor<microseconds>(system_clock::now());
    const std::string utc = UtcNowText();
    const std::string local = LocalNowText();
    const TimePoint after = system_clock::now();

    ASSERT_EQ(utc.size(), 28u);
    EXPECT_EQ(utc[10], 'T');
    EXPECT_EQ(utc.back(), 'Z');
    const auto fromUtc = ParseRoundTrip(utc);
    const auto fromLocal = ParseRoundTrip(local);
    ASSERT_TRUE(fromUtc);
    ASSERT_TRUE(fromLocal) << local;
    EXPECT_GE(*fromUtc, before - microseconds(1));
    EXPECT_LE(*fromUtc, after);
    EXPECT_GE(*fromLocal, *fromUtc - microseconds(1));
    EXPECT_LE(*fromLocal, after);

    const std::int64_t seconds = UnixSecondsNow();
    EXPECT_GE(seconds, ToUnixSeconds(before));
    EXPECT_LE(seconds, ToUnixSeconds(system_clock::now()));
}

}  // namespace
}  // namespace Engine
