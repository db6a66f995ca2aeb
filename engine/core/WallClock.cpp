/*
 * Builds both clocks from one source of seconds, either the steady clock or the runtime's unscaled
 * time, plus an offset. Static readers go through the current runtime's clock. A mode change
 * passes through Continue, which adjusts the offset so that monotonic readings carry on; a pinned
 * calendar clock is an anchor plus the monotonic time passed since it was set.
 */
#include "engine/core/WallClock.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

using SystemClock = std::chrono::system_clock;
using SteadyClock = std::chrono::steady_clock;

// One origin for the whole process, so system-mode readings of different runtimes compare.
SteadyClock::time_point ProcessOrigin() {
    // The first call fixes the origin; the WallClock constructor makes one so that it is set by
    // then.
    static const SteadyClock::time_point origin = SteadyClock::now();
    return origin;
}

double SteadySeconds() { return std::chrono::duration<double>(SteadyClock::now() - ProcessOrigin()).count(); }

// Rounded, not truncated: 90 frames of 1/60 s sum to a hair under 1.5 s in doubles.
UtcTime AddSeconds(UtcTime time, double seconds) {
    return time + std::chrono::round<SystemClock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

double ElapsedSeconds(MonotonicTime from, MonotonicTime to) {
    const double span = to.seconds - from.seconds;
    return std::isfinite(span) && span > 0 ? span : 0.0;
}

double ElapsedSeconds(UtcTime from, UtcTime to) {
    if (to <= from) return 0.0;
    return std::chrono::duration<double>(to - from).count();
}

WallClock::WallClock() : _runtime(Runtime::TryCurrent()) { ProcessOrigin(); }

WallClock& WallClock::Current() { return Of(Runtime::Current()); }

WallClock& WallClock::Of(Runtime& runtime) {
    WallClock& clock = runtime.Service<WallClock>();
    // Set on every lookup, since the constructor saw the current runtime, which need not be this
    // one.
    clock._runtime = &runtime;
    return clock;
}

UtcTime WallClock::UtcNow() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? Of(*runtime).Utc() : SystemClock::now();
}

MonotonicTime WallClock::MonotonicNow() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? Of(*runtime).Monotonic() : MonotonicTime{SteadySeconds()};
}

double WallClock::SecondsSince(MonotonicTime start) { return ElapsedSeconds(start, MonotonicNow()); }

double WallClock::SourceSeconds() const {
    // Simulated mode without a runtime falls through to the steady clock.
    if (_mode == WallClockMode::Simulated && _runtime) return _runtime->GetClock().unscaledTime;
    return SteadySeconds();
}

MonotonicTime WallClock::Monotonic() const { return {SourceSeconds() + _monotonicOffset}; }

UtcTime WallClock::Utc() const {
    if (!_utcPinned) return SystemClock::now();
    return AddSeconds(_utcAnchor, Monotonic().seconds - _utcAnchorMonotonic);
}

void WallClock::Continue(WallClockMode mode) {
    // Read before the mode changes: at a reading of 12, a new source standing at 3 gets offset 9.
    const double reading = Monotonic().seconds;
    _mode = mode;
    _monotonicOffset = reading - SourceSeconds();
}

void WallClock::UseSystemClocks() {
    Continue(WallClockMode::System);
    // Drops any calendar time set by hand; the monotonic offset stays.
    _utcPinned = false;
}

void WallClock::UseSimulatedClocks(UtcTime utcStart) {
    Continue(WallClockMode::Simulated);
    _utcAnchor = utcStart;
    _utcAnchorMonotonic = Monotonic().seconds;
    _utcPinned = true;
}

// Utc() is evaluated before the switch, so the calendar carries on from its old reading.
void WallClock::UseSimulatedClocks() { UseSimulatedClocks(Utc()); }

void WallClock::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    if (!_utcPinned) {
        // The calendar clock must move with the monotonic one: pin it where it stands.
        _utcAnchor = Utc();
        _utcAnchorMonotonic = Monotonic().seconds;
        _utcPinned = true;
    }
    // Raised only after pinning: an anchor taken later would already count the jump, and the
    // calendar would stay behind.
    _monotonicOffset += seconds;
}

void WallClock::SetUtcNow(UtcTime utc) {
    _utcAnchor = utc;
    _utcAnchorMonotonic = Monotonic().seconds;
    _utcPinned = true;
}

}  // namespace Engine
