/*
 * Turns numbers into text and back the same way under any C locale, and fills {0}-style templates.
 * Finite numbers pass through DecimalDigits, a digit string and a scale meaning 0.digits times ten
 * to the scale; the sign travels separately. Shortest digits come from charconv where the library
 * has it, otherwise from a search with printf and strtod, and LayoutGeneral lays them out, while
 * FormatFixed rounds a 15-digit print itself. Parsing checks the whole grammar before handing the
 * text to a converter.
 */
#include "engine/util/Format.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Always defined, as 0 or 1, because ordinary expressions such as the one in
// HasCharconvFloatingPoint read it as well as the preprocessor.
#define KF_HAS_FLOAT_CHARCONV 1
#else
#define KF_HAS_FLOAT_CHARCONV 0
#endif

namespace Engine {
namespace FormatDetail {
namespace {

// Yields a single char, since PrintE and ReadWithLocale swap separators one character for one; an
// empty separator counts as '.'.
char LocalePoint() {
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? *point : '.';
}

// printf's "%.*e" of a non-negative value, with "." whatever the C locale says.
std::string PrintE(double magnitude, int fractionDigits) {
    // Callers ask for at most 16 fraction digits, so the longest text, with an exponent like
    // e+308, has 23 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", fractionDigits, magnitude);
    std::string out(text);
    const char point = LocalePoint();
    if (point != '.') {
        for (char& c : out) c = c == point ? '.' : c;
    }
    return out;
}

// strtod / strtof of text written with "."; the C library reads the locale's separator.
template <class T>
T ReadWithLocale(std::string text) {
    const char point = LocalePoint();
    if (point != '.') {
        for (char& c : text) c = c == '.' ? point : c;
    }
    if constexpr (std::is_same_v<T, float>) {
        // Reading through strtod and narrowing would round twice and could land on a neighbouring
        // float.
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

// Brings digits to one normal form without zeros at either end. Each leading zero dropped lowers
// the scale: "0050" with scale 3 becomes "5" with scale 1, still 5. Zero is the empty string with
// scale 0, which the layout code relies on.
void Trim(DecimalDigits& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.scale -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// "d.ddde+XX" (printf or to_chars scientific form) to digits and scale.
DecimalDigits ParseScientific(std::string_view text) {
    DecimalDigits d;
    std::size_t at = 0;
    for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
        if (text[at] >= '0' && text[at] <= '9') d.digits.push_back(text[at]);
    }
    int exponent = 0;
    if (at < text.size()) exponent = std::atoi(std::string(text.substr(at + 1)).c_str());
    // Scientific form has one digit before the point and DecimalDigits has none, hence the 1:
    // "1.25e+02" gives "125" with scale 3, that is 0.125e3.
    d.scale = exponent + 1;
    Trim(d);
    return d;
}

std::string ToText(const DecimalDigits& d) { return "0." + d.digits + "e" + std::to_string(d.scale); }

// The decimal one unit of the p-th significant digit above (+1) or below (-1) `d`.
std::optional<DecimalDigits> Step(const DecimalDigits& d, int precision, int direction) {
    std::string digits = d.digits;
    // Trimmed digits are padded so that the step hits the right place: "5" at precision 3 is
    // "500", and its neighbours are 501 and 499.
    digits.resize(static_cast<std::size_t>(precision), '0');
    int i = precision - 1;
    if (direction > 0) {
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        // All nines carried over: 999 steps up to 1000, held as "1" with the scale one higher. A
        // precision of 0 also ends here, which FormatFixed uses.
        if (i < 0) return DecimalDigits{"1", d.scale + 1};
        ++digits[i];
    } else {
        while (i >= 0 && digits[i] == '0') digits[i--] = '9';
        if (i < 0) return std::nullopt;
        --digits[i];
    }
    DecimalDigits out{digits, d.scale};
    Trim(out);
    // Stepping "1" down at precision 1 leaves zero, which is no candidate for a nonzero value.
    if (out.digits.empty()) return std::nullopt;
    return out;
}

// Fewest significant digits that read back as `value`; among those the nearest. printf gives
// the nearest p-digit decimal; when it misses, the only other p-digit candidate inside the
// rounding interval is its neighbour on the far side of `value` (the interval is lopsided at
// powers of two).
template <class T>
DecimalDigits ShortestBySearch(T value, int maxPrecision) {
    const T magnitude = std::fabs(value);
    if (magnitude == 0) return {};
    // Each candidate is read back as T, so the float 0.1f stops at the single digit "1", although
    // its exact value as a double needs many more.
    for (int precision = 1; precision < maxPrecision; ++precision) {
        DecimalDigits nearest = ParseScientific(PrintE(static_cast<double>(magnitude), precision - 1));
        const T back = ReadWithLocale<T>(ToText(nearest));
        if (back == magnitude) return nearest;
        if (auto other = Step(nearest, precision, back < magnitude ? +1 : -1)) {
            if (ReadWithLocale<T>(ToText(*other)) == magnitude) return *other;
        }
    }
    // Reached when no shorter text worked; at this precision the printed digits identify the
    // value, so no read-back is needed.
    return ParseScientific(PrintE(static_cast<double>(magnitude), maxPrecision - 1));
}

template <class T>
DecimalDigits ShortestByCharconv([[maybe_unused]] T value) {
#if KF_HAS_FLOAT_CHARCONV
    char text[64];
    // Without a precision argument to_chars writes the shortest text that reads back to the same
    // value of the argument's own type, so float must not be widened first.
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    return ParseScientific(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
#else
    // Present so that both arms of the choice in ShortestDigits compile; with the macro at 0 the
    // search is taken instead.
    return {};
#endif
}

}  // namespace

bool HasCharconvFloatingPoint() { return KF_HAS_FLOAT_CHARCONV != 0; }

// 17 significant digits tell any two doubles apart, and 9 do the same for floats.
DecimalDigits ShortestDigitsFallback(double value) { return ShortestBySearch(value, 17); }
DecimalDigits ShortestDigitsFallback(float value) { return ShortestBySearch(value, 9); }

DecimalDigits ShortestDigits(double value) { return KF_HAS_FLOAT_CHARCONV ? ShortestByCharconv(value) : ShortestDigitsFallback(value); }
DecimalDigits ShortestDigits(float value) { return KF_HAS_FLOAT_CHARCONV ? ShortestByCharconv(value) : ShortestDigitsFallback(value); }

}  // namespace FormatDetail

namespace {

using FormatDetail::DecimalDigits;

// Must run before digits are requested, as NaN and the infinities have none.
std::optional<std::string> NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

// General layout of `d`: plain digits, unless the value needs more than max(digit count,
// minPrecision) integer places or is below 0.0001; then d.dddE+XX.
std::string LayoutGeneral(bool negative, const DecimalDigits& d, int minPrecision) {
    const int count = static_cast<int>(d.digits.size());
    const int maxDigits = count > minPrecision ? count : minPrecision;
    std::string out = negative ? "-" : "";
    // With minPrecision 15, 1e14 has scale 15 and prints as plain digits, while 1e15 has scale 16
    // and becomes 1E+15. At the small end 0.0001 has scale -3 and stays plain, and 0.00001 becomes
    // 1E-05.
    const bool scientific = !d.digits.empty() && (d.scale > maxDigits || d.scale < -3);
    int point = scientific ? 1 : d.scale;  // digits before the decimal point
    std::size_t next = 0;
    if (point > 0) {
        // Zeros fill integer places beyond the stored digits: "12" with scale 4 gives 1200.
        for (; point > 0; --point) out.push_back(next < d.digits.size() ? d.digits[next++] : '0');
    } else {
        out.push_back('0');
    }
    if (next < d.digits.size()) {
        out.push_back('.');
        // A negative scale counts the zeros between the point and the first digit.
        for (; point < 0; ++point) out.push_back('0');
        out.append(d.digits, next, std::string::npos);
    }
    if (scientific) {
        const int exponent = d.scale - 1;
        const int magnitude = exponent < 0 ? -exponent : exponent;
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
    }
    return out;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Only `a` is lowered, so `b` must be passed in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Makes one pass over the format and never rescans inserted text, so braces inside an argument
// come out unchanged. Doubled braces give a single one; anything else that is not a plain {number}
// throws.
template <class Args>
std::string Substitute(std::string_view format, const Args& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw std::invalid_argument("StringFormat: unmatched '}' in \"" + std::string(format) + "\"");
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        std::size_t index = 0;
        // Stops after nine digits, which keeps the index from overflowing; a tenth digit then
        // fails the check for '}' below.
        while (end < format.size() && IsDigit(format[end]) && end - i <= 9)
            index = index * 10 + static_cast<std::size_t>(format[end++] - '0');
        if (end == i + 1 || end >= format.size() || format[end] != '}')
            throw std::invalid_argument("StringFormat: malformed placeholder in \"" + std::string(format) + "\"");
        if (index >= args.size())
            throw std::invalid_argument("StringFormat: no argument " + std::to_string(index) + " for \"" + std::string(format) + "\"");
        out += *(args.begin() + static_cast<std::ptrdiff_t>(index));
        // Leaves i on the closing brace, which the loop's increment steps past.
        i = end;
    }
    return out;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (auto text = NonFiniteText(value)) return *text;
    if (decimals < 0) decimals = 0;
    DecimalDigits d;
    // Rounding works on this decimal text and not on the binary value: 1.005 is stored slightly
    // low but prints as 1.00500000000000, so two decimals give 1.01.
    if (value != 0) d = FormatDetail::ParseScientific(FormatDetail::PrintE(std::fabs(value), 14));  // 15 significant digits

    // Keep `kept` digits, rounding the next one half away from zero.
    const int kept = d.scale + decimals;
    if (kept < static_cast<int>(d.digits.size())) {
        // A negative `kept` means the value is below a tenth of the last shown place, so it goes
        // to zero. With `kept` at 0 the first digit decides: to one decimal, 0.06 becomes 0.1 and
        // 0.04 becomes 0.0.
        const bool up = kept >= 0 && d.digits[static_cast<std::size_t>(kept)] >= '5';
        d.digits.resize(kept > 0 ? static_cast<std::size_t>(kept) : 0);
        if (up) d = *FormatDetail::Step(d, kept, +1);  // rounding up never fails (0.5 -> 1 gives {"1", scale + 1})
        FormatDetail::Trim(d);
    }

    // The sign is chosen after rounding, so -0.001 to two decimals gives 0.00 without a minus.
    std::string out = !d.digits.empty() && value < 0 ? "-" : "";
    const auto digitAt = [&](int position) {  // position counts from the first significant place
        return position >= 0 && position < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(position)] : '0';
    };
    if (d.scale > 0) {
        for (int p = 0; p < d.scale; ++p) out.push_back(digitAt(p));
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        // Starts at the scale, which may be negative: 0.05 is "5" with scale -1, so position -1
        // yields '0' and position 0 yields '5'.
        for (int p = d.scale; p < d.scale + decimals; ++p) out.push_back(digitAt(p));
    }
    return out;
}

std::string FormatInvariant(double value) {
    if (auto text = NonFiniteText(value)) return *text;
    // signbit, unlike a comparison with zero, sees negative zero, which prints as "-0".
    return LayoutGeneral(std::signbit(value), FormatDetail::ShortestDigits(value), 15);
}

std::string FormatInvariant(float value) {
    if (auto text = NonFiniteText(value)) return *text;
    // Float switches to an exponent earlier than double: 10000000 prints as 1E+07.
    return LayoutGeneral(std::signbit(value), FormatDetail::ShortestDigits(value), 7);
}

std::optional<double> ParseInvariantDouble(std::string_view text) {
    text = TrimSpace(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (EqualsNoCase(body, "infinity")) return negative ? -HUGE_VAL : HUGE_VAL;
    // The sizes match only when no sign was removed, so "nan" is accepted but "-nan" is not.
    if (body.size() == text.size() && EqualsNoCase(body, "nan")) return std::nan("");

    // Validate the whole grammar here: the converters below accept more (hex, "inf", ...).
    std::size_t at = 0;
    int mantissaDigits = 0;
    while (at < body.size() && IsDigit(body[at])) ++at, ++mantissaDigits;
    if (at < body.size() && body[at] == '.') {
        ++at;
        while (at < body.size() && IsDigit(body[at])) ++at, ++mantissaDigits;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (mantissaDigits == 0) return std::nullopt;
    if (at < body.size() && (body[at] == 'e' || body[at] == 'E')) {
        ++at;
        if (at < body.size() && (body[at] == '+' || body[at] == '-')) ++at;
        int exponentDigits = 0;
        while (at < body.size() && IsDigit(body[at])) ++at, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (at != body.size()) return std::nullopt;

    // Drops a leading '+', which from_chars does not accept.
    const std::string clean = (negative ? "-" : "") + std::string(body);
#if KF_HAS_FLOAT_CHARCONV
    double value = 0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // Out-of-range input such as 1e999 fails this test and falls through to strtod.
    if (result.ec == std::errc() && result.ptr == clean.data() + clean.size()) return value;
#endif
    // strtod gives +-HUGE_VAL on overflow and the nearest denormal or zero on underflow.
    return FormatDetail::ReadWithLocale<double>(clean);
}

std::optional<int> ParseInvariantInt(std::string_view text) {
    text = TrimSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after every digit keeps the long long from overflowing on long input. The limit
        // is one above the largest int so that -2147483648 can be read; the positive 2147483648 is
        // turned away after the sign is applied.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

std::string StringFormat(std::string_view format, std::initializer_list<std::string_view> args) { return Substitute(format, args); }

std::string StringFormat(std::string_view format, const std::vector<std::string>& args) { return Substitute(format, args); }

}  // namespace Engine
