/*
 * Forwards every reading and setting to the Clock of the current Runtime, looked up afresh on each
 * call, so no time is stored here. Most readers narrow to float.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace Engine {
namespace {
Clock& C() { return Runtime::Current().GetClock(); }
}  // namespace

float Time::DeltaTime() { return static_cast<float>(C().deltaTime); }
// Inside a fixed step this is the step length, not the frame's real time; DeltaTime has no such
// branch and returns the clock's field as it stands.
float Time::UnscaledDeltaTime() { return static_cast<float>(C().inFixedStep ? C().fixedDeltaTime : C().unscaledDeltaTime); }
float Time::TimeSinceStart() { return static_cast<float>(C().time); }
double Time::TimeAsDouble() { return C().time; }
float Time::UnscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(C().unscaledTime); }
double Time::UnscaledTimeAsDouble() { return C().unscaledTime; }
float Time::FixedDeltaTime() { return static_cast<float>(C().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN steps leave the old value.
    if (seconds > 0) C().fixedDeltaTime = seconds;
}
int64_t Time::FrameCount() { return C().frameCount; }
float Time::TimeScale() { return static_cast<float>(C().timeScale); }
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
bool Time::InFixedTimeStep() { return C().inFixedStep; }

}  // namespace Engine
