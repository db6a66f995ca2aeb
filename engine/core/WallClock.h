#pragma once
// WallClock: the two clocks of the outside world, as a service of the runtime.
//
//   UtcNow()        the calendar time in UTC, for timestamps ("when did it happen").
//   MonotonicNow()  a clock that never goes back, for intervals ("how long did it take"):
//                   play time, time away, durations. Only differences of readings mean
//                   anything; ElapsedSeconds turns two of them into a span that is never
//                   negative.
//
// System mode (the default) reads the system clocks. Simulated mode (headless runs and
// tests) moves both clocks with the runtime's unscaled frame time, plus whatever Advance
// adds, so a run reads the same times every time. SetUtcNow sets the calendar clock alone,
// as a user changing the device's clock would; the monotonic clock never jumps back,
// whatever the mode or its changes.
//
// Without a runtime the static readers fall back to the system clocks.
#include <chrono>
#include <compare>

#include "engine/core/RuntimeService.h"

namespace Engine {

class Runtime;

// The same type as TimePoint in engine/util/DateTimeText.h.
using UtcTime = std::chrono::system_clock::time_point;

// One reading of the monotonic clock, in seconds from an arbitrary origin.
struct MonotonicTime {
    double seconds = 0;
    auto operator<=>(const MonotonicTime&) const = default;
};

// Seconds from `from` to `to`; 0 when `to` comes first or either reading is not finite.
double ElapsedSeconds(MonotonicTime from, MonotonicTime to);
// The same for calendar times: a device clock set back gives 0, never a negative span.
double ElapsedSeconds(UtcTime from, UtcTime to);

enum class WallClockMode { System, Simulated };

class WallClock : public RuntimeService {
public:
    WallClock();

    // The current runtime's clock, and the clock of a given runtime (created on first use).
    static WallClock& Current();
    static WallClock& Of(Runtime& runtime);

    // Readings of the current runtime's clock (the system clocks when there is none).
    static UtcTime UtcNow();
    static MonotonicTime MonotonicNow();
    // Seconds since `start` on the monotonic clock, never negative.
    static double SecondsSince(MonotonicTime start);

    UtcTime Utc() const;
    MonotonicTime Monotonic() const;

    WallClockMode Mode() const { return _mode; }
    // Reads the system clocks again (the calendar clock as the system has it).
    void UseSystemClocks();
    // Moves with the frames from now on. The calendar clock starts at `utcStart`.
    void UseSimulatedClocks(UtcTime utcStart);
    // The same, starting the calendar clock at its current reading.
    void UseSimulatedClocks();

    // Both clocks move on by `seconds` at once (time away without frames). Negative and
    // non-finite values are ignored.
    void Advance(double seconds);
    // Sets the calendar clock; it goes on from there. The monotonic clock is not touched.
    void SetUtcNow(UtcTime utc);

private:
    double SourceSeconds() const;  // the mode's own monotonic source, before any offset
    void Continue(WallClockMode mode);

    Runtime* _runtime = nullptr;
    WallClockMode _mode = WallClockMode::System;
    double _monotonicOffset = 0;  // added to the source, so readings continue across changes
    // The calendar clock is pinned to a monotonic reading and moves with it.
    UtcTime _utcAnchor{};
    double _utcAnchorMonotonic = 0;
    bool _utcPinned = false;  // system mode without SetUtcNow reads system_clock itself
};

}  // namespace Engine
