#pragma once
// Locale-independent number text, the same natively and on the web.
//
// The shortest round-trip digits come from std::to_chars where the standard library has
// floating-point support, and otherwise from printf/strtod with a search that picks exactly
// the digits to_chars would (shortest, then nearest). Output never depends on the C locale.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Fixed decimals like a custom format string "0", "0.0", "0.00"...: the value is first taken
// to 15 significant digits, then rounded with halves away from zero (2.5 -> "3", -2.5 -> "-3",
// 1.005 with 2 decimals -> "1.01"). A result that shows only zeros carries no sign ("0", not "-0").
// NaN and infinities give "NaN", "Infinity", "-Infinity".
std::string FormatFixed(double value, int decimals);

// Shortest text that parses back to the same value, "." as decimal separator, exponent form
// "1E+21" / "1E-05" once the decimal point would move beyond the digits (more than
// max(digits, 15) integer places for double, max(digits, 7) for float) or below 0.0001.
// 1 -> "1", 0.1 -> "0.1", -0.0 -> "-0", 1e15 -> "1E+15", 0.1f -> "0.1".
std::string FormatInvariant(double value);
std::string FormatInvariant(float value);

// en-US number text: optional surrounding white space, optional sign, digits with an optional
// "." fraction (".5" and "5." are fine), optional exponent ("1e3", "2.5E-4"); also "Infinity"
// and "NaN" in any letter case. Thousands separators, hex and anything else give nullopt.
// Values beyond the double range give +-Infinity, below it +-0.
std::optional<double> ParseInvariantDouble(std::string_view text);
// Optional white space and sign, decimal digits; nullopt outside the int range.
std::optional<int> ParseInvariantInt(std::string_view text);

// Replaces "{0}" .. "{n}" with the arguments; "{{" and "}}" stand for single braces.
// Throws std::invalid_argument for a malformed placeholder or an index without an argument.
std::string StringFormat(std::string_view format, std::initializer_list<std::string_view> args);
std::string StringFormat(std::string_view format, const std::vector<std::string>& args);

namespace FormatDetail {

// |value| = 0.digits x 10^scale; digits has no leading or trailing zeros (empty for zero).
struct DecimalDigits {
    std::string digits;
    int scale = 0;
    bool operator==(const DecimalDigits&) const = default;
};

// The digits FormatInvariant uses (finite values only), and the printf-based path behind them
// where to_chars is missing; exposed so tests can hold the two paths against each other.
DecimalDigits ShortestDigits(double value);
DecimalDigits ShortestDigits(float value);
DecimalDigits ShortestDigitsFallback(double value);
DecimalDigits ShortestDigitsFallback(float value);
bool HasCharconvFloatingPoint();

}  // namespace FormatDetail
}  // namespace Engine
