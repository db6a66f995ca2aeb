#pragma once
// Drives a runtime without a window: a fixed frame step, as many frames as asked, or
// until the application quits. The wall clock moves with the simulated frames (from the
// moment the runner is made), so a headless run reads the same intervals every time.
#include <cstdint>
#include <functional>

#include "engine/core/Runtime.h"

namespace Engine {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Runtime& runtime, double frameSeconds = 1.0 / 60.0);

    double FrameSeconds() const { return _frameSeconds; }
    void SetFrameSeconds(double seconds) { _frameSeconds = seconds; }

    // Runs `frames` frames, stopping early if the application quits. Returns frames run.
    int64_t RunFrames(int64_t frames);
    // Runs whole frames until `seconds` of game time have passed.
    int64_t RunSeconds(double seconds);
    // Runs until `done` holds (checked after each frame) or `maxFrames` ran. True if it held.
    bool RunUntil(const std::function<bool()>& done, int64_t maxFrames);

private:
    Runtime& _runtime;
    double _frameSeconds;
};

}  // namespace Engine
