// Invariant number text: parsing never accepts what it cannot read exactly, what is
// formatted parses back to the same value, and the printf-based fallback picks the same
// shortest digits as to_chars.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/util/Format.h"
#include "engine/util/JsonLimits.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Engine;

namespace {

// Compares bits because == would call 0.0 and -0.0 equal, hiding a sign lost in the text.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckDouble(double value) {
    if (!std::isfinite(value)) return;
    const std::string text = FormatInvariant(value);
    const auto back = ParseInvariantDouble(text);
    KfFuzz::Check(back && SameBits(*back, value), "a formatted double parses back to itself", text);
    KfFuzz::Check(FormatDetail::ShortestDigits(value) == FormatDetail::ShortestDigitsFallback(value), "double digits: fallback agrees",
                  text);
    // The text is discarded; the call is here so that a crash or sanitizer report in fixed
    // formatting surfaces.
    FormatFixed(value, 2);
}

void CheckFloat(float value) {
    if (!std::isfinite(value)) return;
    const std::string text = FormatInvariant(value);
    const auto back = ParseInvariantDouble(text);
    KfFuzz::Check(back.has_value(), "a formatted float parses", text);
    // The text is read as a double first, so bits can match only after narrowing: "0.1" gives the
    // double 0.1, which differs from 0.1f widened to double.
    const auto narrowed = DoubleToFloat(*back);
    KfFuzz::Check(narrowed && SameBits(*narrowed, value), "a formatted float parses back to itself", text);
    KfFuzz::Check(FormatDetail::ShortestDigits(value) == FormatDetail::ShortestDigitsFallback(value), "float digits: fallback agrees",
                  text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KfFuzz::QuietButCheckedLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto value = ParseInvariantDouble(text)) {
        CheckDouble(*value);
        // A double beyond the float range narrows to nothing and skips the float check.
        if (const auto narrowed = DoubleToFloat(*value)) CheckFloat(*narrowed);
    }
    if (const auto value = ParseInvariantInt(text)) {
        const auto back = ParseInvariantInt(std::to_string(*value));
        KfFuzz::Check(back == value, "an int parses back to itself", text);
    }
    try {
        // The input serves as the format string itself, with two arguments to refer to. An
        // exception of another type would escape and end the run as a finding.
        StringFormat(text, {"a", "b"});
    } catch (const std::invalid_argument&) {
        // A malformed placeholder: the one error StringFormat raises.
    }

    // The raw bytes as numbers, too: every double and float pattern.
    FuzzedDataProvider in(data, size);
    // Each pass takes eight bytes, so the loop ends with fewer than eight left unused: 20 bytes
    // give two passes and leave 4.
    while (in.remaining_bytes() >= sizeof(double)) {
        double d;
        const auto bytes = in.ConsumeBytes<unsigned char>(sizeof d);
        std::memcpy(&d, bytes.data(), sizeof d);
        CheckDouble(d);
        float f;
        // Reuses the first four of the same eight bytes.
        std::memcpy(&f, bytes.data(), sizeof f);
        CheckFloat(f);
        // Asks for 0 to 19 decimals. Unlike in CheckDouble, d may be NaN or infinite here.
        FormatFixed(d, static_cast<int>(bytes[7] % 20));
    }
    return 0;
}
