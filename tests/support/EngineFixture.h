#pragma once
// EngineFixture: a fresh engine for every test, driven frame by frame.
//
//   TEST_F(MyTest, DoorOpens) {
//       auto& door = GameObject::Create("Door").AddComponent<Door>();
//       StepSeconds(0.5);
//       EXPECT_TRUE(door.IsOpen());
//   }
//
// Every frame is 1/60 s (SetFrameSeconds changes it). Exceptions that the engine catches
// around a callback fail the test, unless the test calls AllowCaughtExceptions(); that
// includes the OnDisable/OnDestroy calls of the engine's teardown after the test.
//
// The wall clock is simulated: it starts at kStartUtc and moves with the frames, and
// AdvanceClock moves it on without running frames (time spent away from the game).
//
// Input is planned relative to now over the scripted source: `inFrames` 1 is the next
// frame. Each helper returns the frame of its last event, for StepThrough:
//
//   StepThrough(ScriptTap({540, 960}));
//   StepThrough(ScriptDrag({100, 1500}, {900, 1500}, 10));
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"

namespace Engine::Testing {

class EngineFixture : public ::testing::Test {
public:
    // 2026-01-01T00:00:00Z, where every test's calendar clock starts.
    static constexpr std::chrono::seconds kStartUnixSeconds{1'767'225'600};
    static UtcTime StartUtc() { return UtcTime(kStartUnixSeconds); }

protected:
    void SetUp() override;
    void TearDown() override;

    Runtime& GetRuntime() { return *_runtime; }
    // Frames of FrameSeconds() each.
    void StepFrames(int frames = 1);
    // Whole frames until at least `seconds` of game time passed; returns frames run.
    int StepSeconds(double seconds);
    // Steps until `done` holds (true) or `timeoutSeconds` of game time passed (false).
    bool StepUntil(const std::function<bool()>& done, double timeoutSeconds = 10.0);

    // Steps until Time::FrameCount() reaches `frame` (nothing when it already has).
    void StepThrough(int64_t frame);

    // Pressed on the frame `inFrames` from now and released on the next one.
    int64_t ScriptTap(Vector2 screenPoint, int inFrames = 1);
    // Pressed `inFrames` from now and held still for `heldFrames` frames before the release.
    int64_t ScriptHold(Vector2 screenPoint, int heldFrames, int inFrames = 1);
    // Pressed at `from` `inFrames` from now, moved evenly to `to` over `moveFrames` frames,
    // then released on the next frame (or kept down with release = false).
    int64_t ScriptDrag(Vector2 from, Vector2 to, int moveFrames, int inFrames = 1, bool release = true);
    // The same along a path of points.
    int64_t ScriptDrag(const std::vector<Vector2>& path, int moveFrames, int inFrames = 1, bool release = true);

    WallClock& GetWallClock() { return WallClock::Of(*_runtime); }
    // Both wall clocks move on without frames running.
    void AdvanceClock(double seconds) { GetWallClock().Advance(seconds); }

    double FrameSeconds() const { return _frameSeconds; }
    void SetFrameSeconds(double seconds) { _frameSeconds = seconds; }

    // The test's own data folder (empty at start, removed afterwards).
    const std::string& DataPath() const { return _dataPath; }
    LogCapture& Logs() { return *_logs; }
    void AllowCaughtExceptions() { _allowCaught = true; }
    const std::vector<std::string>& CaughtExceptions() const { return _caught; }

private:
    std::unique_ptr<LogCapture> _logs;
    std::unique_ptr<Runtime> _runtime;
    std::string _dataPath;
    double _frameSeconds = 1.0 / 60.0;
    bool _allowCaught = false;
    std::vector<std::string> _caught;
};

}  // namespace Engine::Testing
