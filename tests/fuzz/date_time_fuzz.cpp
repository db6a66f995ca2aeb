// Round-trip date and time text: what parses, formats again (in UTC and in local time, in a
// zone whose offsets have seconds) to text that parses back to the same instant; and any
// time point the clock can hold is written as text that reads back to its tick.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/util/DateTimeText.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Engine;

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

void CheckWrites(TimePoint time) {
    const std::string utc = FormatRoundTripUtc(time);
    const auto fromUtc = ParseRoundTrip(utc);
    KfFuzz::Check(fromUtc.has_value(), "UTC text parses", utc);
    KfFuzz::Check(FormatRoundTripUtc(*fromUtc) == utc, "UTC text reads back to its tick", utc);
    const std::string local = FormatRoundTripLocal(time);
    const auto fromLocal = ParseRoundTrip(local);
    KfFuzz::Check(fromLocal.has_value(), "local text parses", local);
    KfFuzz::Check(*fromLocal == *fromUtc, "local text names the same instant", local);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KfFuzz::QuietButCheckedLog();
    // Offsets with seconds, and daylight time in both directions.
    ::setenv("TZ", "LMT-0:19:32DST-1:19:32,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto parsed = ParseRoundTrip(text)) {
        CheckWrites(*parsed);
        KfFuzz::Check(FormatRoundTripUtc(*parsed).size() == 28, "UTC text has its fixed width");
    }
    FuzzedDataProvider in(data, size);
    const auto raw = in.ConsumeIntegral<TimePoint::rep>();
    CheckWrites(TimePoint(TimePoint::duration(raw)));
    return 0;
}
