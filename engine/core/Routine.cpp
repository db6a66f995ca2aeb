/*
 * Turns co_await into calls on the current runtime, storing timed waits as absolute clock values.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

namespace detail {
void BeginWait(Routine::Handle h, RoutineWait wait) { Runtime::Current().BeginRoutineWait(h, std::move(wait)); }
}  // namespace detail

// False resumes the parent at once, as when the child finishes without suspending.
bool Routine::await_suspend(Handle parent) { return Runtime::Current().AwaitChild(parent, std::move(*this)); }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // At time 2.0, a wait of 0.5 is stored as 2.5.
    detail::BeginWait(h, Wait(WaitKind::Seconds, Time::TimeAsDouble() + seconds));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, Wait(WaitKind::SecondsRealtime, Time::UnscaledTimeAsDouble() + seconds));
}

}  // namespace Engine
