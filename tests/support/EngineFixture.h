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
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine::Testing {

class EngineFixture : public ::testing::Test {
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
