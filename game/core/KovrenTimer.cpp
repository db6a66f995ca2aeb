#include "game/core/KovrenTimer.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace KovrenCore {
namespace {

float Now() { return Engine::Time::TimeSinceStart(); }

}  // namespace

KovrenTimer::KovrenTimer(Engine::Behaviour& host, float targetTime) : KovrenTimer(host, targetTime, 0.1f) {}

KovrenTimer::KovrenTimer(Engine::Behaviour& host, float targetTime, float tickRate)
    : _s(std::make_shared<State>()),
      OnTickingAction(_s->onTicking),
      OnTickingStartedAction(_s->onTickingStarted),
      OnTickingEndAction(_s->onTickingEnd),
      OnTimeIncreasedAction(_s->onTimeIncreased),
      OnTimeDecreasedAction(_s->onTimeDecreased),
      _host(host) {
    _s->targetTime = targetTime;
    _s->tickRate = tickRate;
    Start(host);
}

KovrenTimer::~KovrenTimer() {
    // The routine must not call back into a timer that is gone, and a call in progress
    // skips the listeners still to come: they may hold on to this timer.
    _s->ownerAlive = false;
    for (Engine::Event<>* event : {&_s->onTicking, &_s->onTickingStarted, &_s->onTickingEnd, &_s->onTimeIncreased, &_s->onTimeDecreased})
        event->RemoveAll();
    if (_host && _tickingRoutine) _host->StopCoroutine(_tickingRoutine);
}

void KovrenTimer::Start(Engine::Behaviour& host) {
    // The tick wait is fixed here for the timer's whole life; SetTickRate does not change it.
    _tickingRoutine = host.StartCoroutine(Ticking(_s, _s->tickRate));
}

// A routine of its own state only (never of `this`), so it stays valid whatever its owner does,
// even when a callback destroys the timer: the frame keeps the state and its callbacks.
Engine::Routine KovrenTimer::Ticking(std::shared_ptr<State> s, float tickWait) {
    co_await Engine::NextFrame();
    s->startTime = Now();
    s->currentTime = 0;
    if (s->ownerAlive) s->onTickingStarted.Invoke();
    while (s->currentTime < s->targetTime) {
        if (s->isPaused) {
            s->startTime = Now() - s->currentTime;
            co_await Engine::NextFrame();
        } else if (!s->isStopped) {
            s->currentTime = std::min(Now() - s->startTime, s->targetTime);
            if (s->ownerAlive) s->onTicking.Invoke();
            if (tickWait > 0)
                co_await Engine::WaitForSeconds(tickWait);
            else
                co_await Engine::NextFrame();
        } else {
            break;
        }
    }
    if (!s->isKilled && s->ownerAlive) s->onTickingEnd.Invoke();
}

void KovrenTimer::Kill() {
    _s->isKilled = true;
    _s->isStopped = true;
}

void KovrenTimer::StopTimer() { _s->isStopped = true; }
void KovrenTimer::Pause(bool status) { _s->isPaused = status; }
void KovrenTimer::SetTickRate(float tickRate) { _s->tickRate = tickRate; }

void KovrenTimer::ResetTargetTime(int seconds) {
    _s->startTime = Now();
    _s->currentTime = 0;
    _s->targetTime = static_cast<float>(seconds);
}

void KovrenTimer::IncreaseTargetTime(int seconds) { _s->targetTime += static_cast<float>(seconds); }
void KovrenTimer::DecreaseTargetTime(int seconds) { _s->targetTime = std::max(0.0f, _s->targetTime - static_cast<float>(seconds)); }

void KovrenTimer::IncreaseCurrentTime(int seconds) {
    _s->startTime += static_cast<float>(seconds);
    _s->currentTime = Now() - _s->startTime;
    const auto keep = _s;  // the callback may destroy this timer
    keep->onTimeIncreased.Invoke();
}

void KovrenTimer::DecreaseCurrentTime(int seconds) {
    _s->startTime -= static_cast<float>(seconds);
    _s->currentTime = Now() - _s->startTime;
    const auto keep = _s;
    keep->onTimeDecreased.Invoke();
}

std::string TimeHelper::ConvertSecondsToTimerString(int s) {
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    std::string text;
    int minutes = s / 60;
    if (s > 7199) {
        const int hours = s / 3600;
        text += two(hours) + ":";
        minutes -= hours * 60;
    }
    text += two(minutes) + ":";
    const int secs = s % 60;
    text += (secs <= 9 ? "0" : "") + std::to_string(secs);
    return text;
}

}  // namespace KovrenCore
