#pragma once
// KovrenTimer: measures elapsed game time up to a target as a routine on a host
// component, calling back when it starts, on every tick and when it ends. Destroying or
// deactivating the host ends it without a callback.
//
// Each callback is an event: owners add and remove as many listeners as they need
// (`id = timer.OnTickingEndAction += fn; timer.OnTickingEndAction.Remove(id);`). Destroying
// the timer removes every listener; one that destroys it from inside a call still finishes.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace KovrenCore {

class KovrenTimer {
public:
    KovrenTimer(Engine::Behaviour& host, float targetTime);
    KovrenTimer(Engine::Behaviour& host, float targetTime, float tickRate);
    ~KovrenTimer();
    KovrenTimer(const KovrenTimer&) = delete;
    KovrenTimer& operator=(const KovrenTimer&) = delete;

    float CurrentTime() const { return _s->currentTime; }
    float TargetTime() const { return _s->targetTime; }
    float TickRate() const { return _s->tickRate; }
    bool IsPaused() const { return _s->isPaused; }
    bool IsStopped() const { return _s->isStopped; }
    bool IsKilled() const { return _s->isKilled; }

private:
    // Shared with the routine: a callback that destroys its own timer (an owner dropping it
    // when it ends) keeps running on state that is still there.
    struct State {
        float currentTime = 0;
        float targetTime = 0;
        float tickRate = 0.1f;
        bool isPaused = false;
        bool isStopped = false;
        bool isKilled = false;
        float startTime = 0;
        bool ownerAlive = true;
        Engine::Event<> onTicking, onTickingStarted, onTickingEnd, onTimeIncreased, onTimeDecreased;
    };
    std::shared_ptr<State> _s;

public:
    // The timer's events; listeners run in the order they were added.
    Engine::Event<>& OnTickingAction;
    Engine::Event<>& OnTickingStartedAction;
    Engine::Event<>& OnTickingEndAction;
    Engine::Event<>& OnTimeIncreasedAction;
    Engine::Event<>& OnTimeDecreasedAction;

    void Kill();
    void StopTimer();
    void Pause(bool status);
    void SetTickRate(float tickRate);
    void ResetTargetTime(int seconds);
    void IncreaseTargetTime(int seconds);
    void DecreaseTargetTime(int seconds);
    void IncreaseCurrentTime(int seconds);
    void DecreaseCurrentTime(int seconds);

private:
    static Engine::Routine Ticking(std::shared_ptr<State> state, float tickWait);
    void Start(Engine::Behaviour& host);

    Engine::Ref<Engine::Behaviour> _host;
    Engine::RoutineHandle _tickingRoutine;
};

struct TimeHelper {
    // 75 -> "01:15"; 3725 -> "62:05"; 7325 -> "02:02:05" (hours from two hours on).
    static std::string ConvertSecondsToTimerString(int seconds);
};

}  // namespace KovrenCore
