/*
 * These tests pin the text of numbers in both directions: fixed decimals for display, shortest
 * text that reads back exactly, strict parsing, and placeholder replacement. Tables hold the
 * chosen edge cases, and random bit patterns cover the rest of the floating-point range. The
 * shortest digits can come from two code paths, which are compared with each other where both
 * exist. Parsers report bad input as an empty optional, while a bad format string throws.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/util/Format.h"
#include "engine/util/Random.h"

namespace Engine {
namespace {

TEST(Format, FixedRoundsHalvesAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Halves are judged on the decimal text, not on the stored binary value: 1.005 is stored
    // slightly below itself, but at 15 digits it is 1.00500000000000 and so becomes 1.01. A result
    // that rounds to zero loses its minus sign, as -0.004 does, and a negative count of decimals
    // acts as zero.
    const Case cases[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {3.5, 0, "4"},
        {0.5, 0, "1"},
        {1.4999, 0, "1"},
        {99.5, 0, "100"},
        {0.05, 0, "0"},
        {-0.4, 0, "0"},
        {-0.0, 0, "0"},
        {0, 2, "0.00"},
        {1.5, 2, "1.50"},
        {1.005, 2, "1.01"},
        {123.456, 2, "123.46"},
        {-0.004, 2, "0.00"},
        {-0.005, 2, "-0.01"},
        {9.995, 2, "10.00"},
        {1e20, 0, "100000000000000000000"},
        {12345678.9, 0, "12345679"},
        {7, -1, "7"},
        // Taken to 15 significant digits first, then rounded to the asked decimals.
        {0.49999999999999994, 0, "1"},
        {std::nan(""), 0, "NaN"},
        {HUGE_VAL, 0, "Infinity"},
        {-HUGE_VAL, 1, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
}

TEST(Format, InvariantIsShortestRoundTripText) {
    struct DoubleCase {
        double value;
        const char* text;
    };
    // Large values change to E notation when their whole part needs more than 15 places and more
    // places than there are digits. So 1e15 becomes 1E+15, while 1234567890123456.8 stays plain
    // because its 17 digits reach past the point. Small values change below 0.0001, and the
    // exponent has at least two digits. Unlike fixed text, negative zero keeps its sign.
    const DoubleCase doubles[] = {
        {1, "1"},
        {0.1, "0.1"},
        {-60, "-60"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1e21, "1E+21"},
        {1234567890123456.7, "1234567890123456.8"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-2.5e-300, "-2.5E-300"},
        {0.0, "0"},
        {-0.0, "-0"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
        {std::ldexp(1.0, -1017), "7.120236347223045E-307"},  // shortest digits are not printf's nearest
        {std::nan(""), "NaN"},
        {-HUGE_VAL, "-Infinity"},
    };
    for (const DoubleCase& c : doubles) EXPECT_EQ(FormatInvariant(c.value), c.text) << c.text;

    struct FloatCase {
        float value;
        const char* text;
    };
    // Digits are the fewest that identify the float, not its double value, so 0.1f gives 0.1 and
    // not 0.10000000149. The plain form ends sooner than for doubles: 1e7 becomes 1E+07, but
    // 16777216 stays plain since it needs all eight digits.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f / 3, "0.33333334"},
        {2.5f, "2.5"},
        {-1234567.0f, "-1234567"},
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"},
        {FLT_MAX, "3.4028235E+38"},
        {1e-45f, "1E-45"},
        {0.001f, "0.001"},
        {std::ldexp(1.0f, 87), "1.5474251E+26"},
        {std::ldexp(1.0f, -96), "1.2621775E-29"},
    };
    for (const FloatCase& c : floats) EXPECT_EQ(FormatInvariant(c.value), c.text) << c.text;
}

TEST(Format, InvariantTextReadsBackExactly) {
    // A fixed seed makes a failure repeatable.
    Random rng(11);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = rng.NextUInt64();
        double d;
        // Copying raw bits reaches tiny, huge and subnormal values alike, which a uniform range of
        // numbers would hardly do.
        std::memcpy(&d, &bits, sizeof d);
        // NaN is not equal to itself and would fail the comparison below. No finite float is lost
        // by skipping here: the float uses the high half of the same bits, and when the double's
        // exponent is all ones, the float's is too.
        if (!std::isfinite(d)) continue;
        const auto back = ParseInvariantDouble(FormatInvariant(d));
        ASSERT_TRUE(back) << FormatInvariant(d);
        ASSERT_EQ(*back, d) << FormatInvariant(d);

        const auto fbits = static_cast<std::uint32_t>(bits >> 32);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (!std::isfinite(f)) continue;
        // Read with strtof because going through a double would round twice and could land on a
        // neighbouring float.
        ASSERT_EQ(std::strtof(FormatInvariant(f).c_str(), nullptr), f) << FormatInvariant(f);
    }
}

TEST(Format, FallbackDigitsMatchCharconv) {
    // The web's standard library has no floating-point to_chars; its path must agree.
    if (!FormatDetail::HasCharconvFloatingPoint()) GTEST_SKIP() << "only one path on this platform";
    using FormatDetail::ShortestDigits;
    using FormatDetail::ShortestDigitsFallback;
    // From the smallest subnormal, 2^-1074, to the largest power of two a double can hold, 2^1023.
    // The float loop below does the same from 2^-149 to 2^127.
    for (int e = -1074; e < 1024; ++e) {
        const double d = std::ldexp(1.0, e);  // powers of two have the lopsided rounding intervals
        ASSERT_EQ(ShortestDigits(d), ShortestDigitsFallback(d)) << e;
    }
    for (int e = -149; e < 128; ++e) {
        const float f = std::ldexp(1.0f, e);
        ASSERT_EQ(ShortestDigits(f), ShortestDigitsFallback(f)) << e;
    }
    Random rng(12);
    for (int i = 0; i < 5000; ++i) {
        const std::uint64_t bits = rng.NextUInt64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // The float comes from the low half here, so a NaN or infinite double can go with a finite
        // float. That is why the two checks are separate conditions and do not skip the rest of
        // the pass.
        const auto fbits = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(d)) {
            ASSERT_EQ(ShortestDigits(d), ShortestDigitsFallback(d)) << FormatInvariant(d);
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(ShortestDigits(f), ShortestDigitsFallback(f)) << FormatInvariant(f);
        }
    }
}

TEST(Format, ParsesEnUsNumbersOnly) {
    struct Good {
        const char* text;
        double value;
    };
    // Surrounding white space, a leading plus and a missing digit on one side of the point are
    // accepted. A number out of range still parses: 1e400 becomes infinity and 1e-400 becomes
    // zero.
    const Good good[] = {
        {"0", 0},
        {"42", 42},
        {" 1.5 ", 1.5},
        {"\t-7\n", -7},
        {"+1.5", 1.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E-3", 0.001},
        {"2.5e+2", 250},
        {"0.1", 0.1},
        {"1.02", 1.02},
        {"007", 7},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e-400", 0},
        {"Infinity", HUGE_VAL},
        {"-infinity", -HUGE_VAL},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Good& g : good) {
        const auto parsed = ParseInvariantDouble(g.text);
        ASSERT_TRUE(parsed) << g.text;
        EXPECT_EQ(*parsed, g.value) << g.text;
    }
    // The fallback of 0 is not NaN, so a refused text fails this check too. The next line uses a
    // positive fallback for the same reason, and tests the sign bit because -0 compares equal to
    // 0.
    EXPECT_TRUE(std::isnan(ParseInvariantDouble("NaN").value_or(0)));
    EXPECT_TRUE(std::signbit(ParseInvariantDouble("-0").value_or(1)));

    // A comma is refused both as thousands separator and as decimal point. Hex numbers, inf and
    // nan(1), which strtod would take, are refused as well, and so are digits outside ASCII.
    for (const char* bad : {"",      "   ", "+",   "-",    ".",   "e5",     "1e",  "1e+",  "1,000", "1,5",
                            "1.2.3", "--1", "+-1", "0x10", "inf", "nan(1)", "1 2", "1.5f", "abc",   "١٢"}) {
        EXPECT_FALSE(ParseInvariantDouble(bad)) << bad;
    }
}

TEST(Format, ParsesInts) {
    EXPECT_EQ(ParseInvariantInt(" 250 "), 250);
    EXPECT_EQ(ParseInvariantInt("+7"), 7);
    EXPECT_EQ(ParseInvariantInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(ParseInvariantInt("2147483647"), std::numeric_limits<int>::max());
    // The first numbers are one past each end of int, and the twenty nines do not fit 64 bits
    // either. Whole values written as 1.0 or 1e3 are not taken as ints.
    for (const char* bad : {"", "-", "2147483648", "-2147483649", "99999999999999999999", "1.0", "1e3", "1,000", "12a"}) {
        EXPECT_FALSE(ParseInvariantInt(bad)) << bad;
    }
}

TEST(Format, StringFormatReplacesPlaceholders) {
    EXPECT_EQ(StringFormat("{0} cannot be created in {1} module.", {"A", "B"}), "A cannot be created in B module.");
    EXPECT_EQ(StringFormat("{1}/{0}/{1}", {"x", "y"}), "y/x/y");
    EXPECT_EQ(StringFormat("等级.{0}", {"3"}), "等级.3");
    // Doubled braces are literal and pair from the left: {{ gives a brace, {0} gives v, and }}
    // closes with another brace.
    EXPECT_EQ(StringFormat("{{{0}}} {{}}", {"v"}), "{v} {}");
    EXPECT_EQ(StringFormat("{10}", std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}), "ten");
    EXPECT_EQ(StringFormat("no placeholders", {}), "no placeholders");
    // With two arguments, {2} is one past the last. A format suffix such as {0:0} is refused, and
    // so is a lone closing brace.
    for (const char* bad : {"{2}", "{", "{0", "{x}", "{0:0}", "}", "a } b", "{-1}"}) {
        EXPECT_THROW(StringFormat(bad, {"a", "b"}), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace Engine
