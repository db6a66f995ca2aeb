// The wall clock: simulated calendar and monotonic time that tests set and advance, the
// system clocks, the switch between them, and intervals that are never negative.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/util/DateTimeText.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;
using namespace std::chrono_literals;

namespace {

// Checks calendar and monotonic time when simulated, when read from the system and when no runtime
// exists. Under the fixture both clocks start simulated: stepping frames moves them, and
// AdvanceClock moves them without a frame. The calendar can be set back but the monotonic clock
// does not follow it, so intervals are measured on both, and one that would be negative must read
// 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class WallClockTest : public EngineFixture {};

TEST_F(WallClockTest, TestsStartAtAFixedInstantAndMoveWithTheFrames) {
    EXPECT_EQ(WallClock::Current().Mode(), WallClockMode::Simulated);
    EXPECT_EQ(UtcNowText(), "2026-01-01T00:00:00.0000000Z");
    EXPECT_EQ(UnixSecondsNow(), kStartUnixSeconds.count());
    const MonotonicTime start = WallClock::MonotonicNow();

    StepFrames(90);  // 1.5 s
    EXPECT_EQ(UtcNowText(), "2026-01-01T00:00:01.5000000Z");
    EXPECT_NEAR(WallClock::SecondsSince(start), 1.5, 1e-9);

    // Time away from the game: both clocks move on, no frame runs.
    const int64_t frames = GetRuntime().GetClock().frameCount;
    AdvanceClock(3600);
    EXPECT_EQ(GetRuntime().GetClock().frameCount, frames);
    EXPECT_EQ(UtcNowText(), "2026-01-01T01:00:01.5000000Z");
    EXPECT_NEAR(WallClock::SecondsSince(start), 3601.5, 1e-9);
    // Steps that are zero, negative or not finite must leave the clock alone; a NaN added once
    // would spoil every later reading.
    for (double ignored : {-5.0, 0.0, kNaN, kInf, -kInf}) AdvanceClock(ignored);
    EXPECT_NEAR(WallClock::SecondsSince(start), 3601.5, 1e-9);
}

TEST_F(WallClockTest, SettingTheCalendarBackNeverMakesAnIntervalNegative) {
    const MonotonicTime startMono = WallClock::MonotonicNow();
    const UtcTime startUtc = WallClock::UtcNow();
    StepSeconds(2);
    GetWallClock().SetUtcNow(StartUtc() - 24h);  // the user sets the device a day back
    StepSeconds(1);

    // Setting the calendar replaces its value, so the 2 s stepped earlier are gone and only the 1
    // s after it counts.
    EXPECT_EQ(WallClock::UtcNow(), StartUtc() - 24h + 1s);
    // The plain difference is a day back plus 1 s, or -86399 s, which is held at 0.
    EXPECT_EQ(ElapsedSeconds(startUtc, WallClock::UtcNow()), 0.0);
    EXPECT_NEAR(WallClock::SecondsSince(startMono), 3.0, 1e-9);  // the monotonic clock did not jump
    // A start mark 10 s in the future would give -10 s.
    EXPECT_EQ(WallClock::SecondsSince(MonotonicTime{WallClock::MonotonicNow().seconds + 10}), 0.0);
}

TEST(WallClockIntervals, AreNeverNegativeNorNaN) {
    struct Case {
        double from, to, seconds;
    };
    // An end that is NaN or infinite gives 0 as well, so callers get a finite number even from an
    // infinite gap.
    const Case cases[] = {{1, 3.5, 2.5}, {3, 1, 0}, {2, 2, 0}, {kNaN, 1, 0}, {1, kNaN, 0}, {1, kInf, 0}, {-kInf, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(ElapsedSeconds(MonotonicTime{c.from}, MonotonicTime{c.to}), c.seconds) << c.from << " " << c.to;

    const UtcTime t(std::chrono::seconds(1'000'000));
    EXPECT_EQ(ElapsedSeconds(t, t + 1500ms), 1.5);
    EXPECT_EQ(ElapsedSeconds(t + 1500ms, t), 0.0);
}

TEST_F(WallClockTest, SwitchingModesKeepsTheMonotonicClockGoing) {
    StepSeconds(1);
    const MonotonicTime simulated = WallClock::MonotonicNow();

    // The system time cannot be known in advance, so the reading is held between two direct reads
    // taken before and after it.
    const auto before = std::chrono::system_clock::now();
    GetWallClock().UseSystemClocks();
    const UtcTime utc = WallClock::UtcNow();
    EXPECT_GE(utc, before);
    EXPECT_LE(utc, std::chrono::system_clock::now());
    const MonotonicTime system = WallClock::MonotonicNow();
    // The monotonic clock goes on from its simulated value, so marks taken before the switch stay
    // usable. The only gap allowed is the real time spent between the two reads, well under a
    // second.
    EXPECT_GE(system, simulated);
    EXPECT_LT(system.seconds - simulated.seconds, 1.0);

    // A headless runner moves both clocks with its frames again, from where they stand.
    HeadlessRunner runner(GetRuntime());
    EXPECT_EQ(WallClock::Current().Mode(), WallClockMode::Simulated);
    const MonotonicTime resumed = WallClock::MonotonicNow();
    const UtcTime resumedUtc = WallClock::UtcNow();
    EXPECT_GE(resumed, system);
    // 60 frames of 1/60 s must move both clocks by one second.
    runner.RunFrames(60);
    EXPECT_NEAR(WallClock::SecondsSince(resumed), 1.0, 1e-9);
    EXPECT_NEAR(ElapsedSeconds(resumedUtc, WallClock::UtcNow()), 1.0, 1e-6);
}

TEST(WallClockWithoutRuntime, ReadsTheSystemClocks) {
    // A plain TEST sets up no fixture and so no runtime; the checks below mean something only if
    // none is left from elsewhere.
    ASSERT_EQ(Runtime::TryCurrent(), nullptr);
    const auto before = std::chrono::system_clock::now();
    const UtcTime utc = WallClock::UtcNow();
    EXPECT_GE(utc, before);
    EXPECT_LE(utc, std::chrono::system_clock::now());
    const MonotonicTime first = WallClock::MonotonicNow();
    EXPECT_GE(WallClock::MonotonicNow(), first);
}

}  // namespace
