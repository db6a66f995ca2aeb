// Outside JSON within limits: size, nesting, one error type, short messages, and numbers
// narrowed into their fields without wrapping.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "engine/util/JsonLimits.h"

namespace Engine {
namespace {

// Arrays inside one another: Nested(3) is [[[]]]. From depth two on, the outermost array has
// exactly one element.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Returns the message of the refusal, or a marker when the text was read. An exception of another
// type is not caught and fails the calling test, so each use also checks the error type.
std::string ErrorOf(std::string_view text, const JsonLimits& limits = {}) {
    try {
        ParseJsonWithLimits(text, limits);
    } catch (const JsonInputError& e) {
        return e.what();
    }
    return "<accepted>";
}

TEST(JsonLimits, NestingUpToTheLimitIsReadAndOneLevelMoreIsRefused) {
    EXPECT_EQ(ParseJsonWithLimits(Nested(64)).size(), 1u);
    // The object counts as a level itself, so 63 arrays inside it reach the limit of 64.
    EXPECT_EQ(ParseOrderedJsonWithLimits("{\"a\":" + Nested(63) + "}").size(), 1u);
    EXPECT_NE(ErrorOf(Nested(65)).find("more than 64 levels"), std::string::npos);
    EXPECT_NE(ErrorOf("{\"a\":" + Nested(64) + "}").find("more than 64 levels"), std::string::npos);
    // The text is two million bytes, above the default size limit, so that limit is raised to let
    // the nesting check be the one that refuses it.
    EXPECT_NE(ErrorOf(Nested(1'000'000), {.maxBytes = 4 << 20}).find("more than 64 levels"), std::string::npos);  // no stack overflow
    EXPECT_NE(ErrorOf(Nested(3), {.maxBytes = 100, .maxDepth = 2}).find("more than 2 levels"), std::string::npos);
    // Depth counts open brackets, not brackets in total: it falls back after each close, so the
    // later [3] sits at level two, within the limit of three.
    EXPECT_EQ(ParseJsonWithLimits("[1, {\"a\": [2]}, [3]]", {.maxBytes = 100, .maxDepth = 3}).size(), 3u);
}

TEST(JsonLimits, TextOverTheSizeLimitIsRefusedBeforeParsing) {
    // The quotes count towards the size: 98 letters and two quotes are exactly 100 bytes, and one
    // more letter is refused.
    EXPECT_EQ(ParseJsonWithLimits("\"" + std::string(98, 'x') + "\"", {.maxBytes = 100}).get<std::string>().size(), 98u);
    EXPECT_NE(ErrorOf("\"" + std::string(99, 'x') + "\"", {.maxBytes = 100}).find("101 bytes long, more than the 100 bytes allowed"),
              std::string::npos);
    // Blank text would be a syntax error as well, so a message about size shows that the size is
    // checked first.
    EXPECT_NE(ErrorOf(std::string((1 << 20) + 1, ' ')).find("more than the 1048576 bytes"), std::string::npos);
}

TEST(JsonLimits, EveryOtherFaultIsAJsonInputErrorWithAShortMessage) {
    const std::string longText(1 << 20, 'z');
    // Covers broken syntax, numbers too large for a double, invalid UTF-8, and long tokens that an
    // error message might quote back.
    const std::string cases[] = {
        "",
        "{",
        "[1,]",
        "3e633",
        "[-1e400]",
        "1" + std::string(400, '0') + "e999",
        "\"" + std::string(100000, 'q'),               // unterminated string
        "[\"" + std::string(100000, 'q') + "\x01\"]",  // a control character late in a long string
        "\"\xFF\"",
        "tru" + std::string(100000, 'e'),
        "{\"a\":1}" + std::string(1000, 'x'),
    };
    for (const std::string& text : cases) {
        const std::string error = ErrorOf(text);
        EXPECT_NE(error, "<accepted>") << text.substr(0, 40);
        EXPECT_LT(error.size(), 200u) << error.substr(0, 300);
        // The long strings consist of this letter, so finding a run of it would mean that input
        // was copied into the message.
        EXPECT_EQ(error.find("qqqq"), std::string::npos) << error;
    }
    // Columns count from one: the brace, three characters of key and the space come first, so the
    // unexpected 1 is at column six.
    EXPECT_NE(ErrorOf("{\"a\" 1}").find("line 1, column 6"), std::string::npos) << ErrorOf("{\"a\" 1}");
}

TEST(JsonLimits, WholeNumbersNarrowOnlyWhenTheyFit) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> asInt64;
        std::optional<int> asInt32;
    };
    // A value must be stored as a whole number and fit the target. 9223372036854775808 fits an
    // unsigned 64-bit integer but not a signed one, 1.0 is a floating-point value, and strings and
    // booleans are not converted.
    const Case cases[] = {
        {"0", 0, 0},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"2147483647", INT32_MAX, INT32_MAX},
        {"2147483648", 2147483648LL, std::nullopt},
        {"-2147483649", -2147483649LL, std::nullopt},
        {"9223372036854775807", INT64_MAX, std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt},  // read as a double
        {"1.0", std::nullopt, std::nullopt},
        {"\"1\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto json = ParseJsonWithLimits(c.text);
        EXPECT_EQ(JsonToInt64(json), c.asInt64) << c.text;
        EXPECT_EQ(JsonToInt32(json), c.asInt32) << c.text;
    }
}

TEST(JsonLimits, FloatsNarrowToTheNearestFloatOrAreRefusedPastTheRange) {
    // The range ends where rounding would leave it, halfway between FLT_MAX and 2^128, at about
    // 3.40282357e38. So 3.40282356e38 still rounds to FLT_MAX, while 3.4028236e38 is refused.
    // Values too small for a float become zero.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0.1", 0.1f},
        {"-0", -0.0f},
        {"3.4028235e38", FLT_MAX},  // the shortest text of FLT_MAX is a little above it
        {"-3.40282356e38", -FLT_MAX},
        {"3.4028236e38", std::nullopt},
        {"1e39", std::nullopt},
        {"-1e300", std::nullopt},
        {"1e-50", 0.0f},
        {"7", 7.0f},
        {"18446744073709551615", 18446744073709551615.0f},
        {"\"1\"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(JsonToFloat(ParseJsonWithLimits(text)), expected) << text;
    // JSON has no text for infinity or NaN, so the narrowing is called directly: they pass
    // through, and the refusal is for finite values out of range.
    EXPECT_TRUE(std::isinf(*DoubleToFloat(-HUGE_VAL)));
    EXPECT_TRUE(std::isnan(*DoubleToFloat(std::nan(""))));
}

}  // namespace
}  // namespace Engine
