/*
 * Ticks the runtime in fixed steps on simulated clocks, stopping early once quitting is requested.
 */
#include "engine/headless/HeadlessRunner.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/WallClock.h"

namespace Engine {

HeadlessRunner::HeadlessRunner(Runtime& runtime, double frameSeconds) : _runtime(runtime), _frameSeconds(frameSeconds) {
    WallClock::Of(runtime).UseSimulatedClocks();
}

int64_t HeadlessRunner::RunFrames(int64_t frames) {
    int64_t ran = 0;
    for (; ran < frames && !Application::QuitRequested(); ++ran) _runtime.Tick(_frameSeconds);
    return ran;
}

int64_t HeadlessRunner::RunSeconds(double seconds) {
    // Rounds up to whole frames; the small subtraction keeps a quotient a hair above 60 from
    // becoming 61.
    const auto frames = static_cast<int64_t>(std::ceil(seconds / _frameSeconds - 1e-9));
    return RunFrames(frames);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames && !Application::QuitRequested(); ++i) {
        _runtime.Tick(_frameSeconds);
        if (done()) return true;
    }
    // Asks once more, so a limit of zero frames still reports the condition.
    return done();
}

}  // namespace Engine
