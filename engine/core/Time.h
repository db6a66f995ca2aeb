#pragma once
// Time: both clocks of the frame loop. Headless runs simulate them, so every run is
// deterministic. The game never changes TimeScale, but both clocks exist.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime();          // scaled seconds of this frame (fixed step inside FixedUpdate)
    static float UnscaledDeltaTime();  // real seconds of this frame
    static float TimeSinceStart();     // scaled seconds since the runtime started ("time")
    static double TimeAsDouble();
    static float UnscaledTime();  // real seconds since start
    static float RealtimeSinceStartup();
    static double UnscaledTimeAsDouble();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static bool InFixedTimeStep();
};

}  // namespace Engine
