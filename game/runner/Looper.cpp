/*
 * StartLoop fires one action at once and schedules the repeats, FireNext steps through the list by
 * a shared index, and EndLoop cancels the timer, rewinds the index and invokes the end event.
 * RotateLooper works on its own, turning its target from either Update or FixedUpdate.
 */
#include "game/runner/Looper.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace KovrenGame {
namespace {
constexpr const char* kLoopKey = "Looper.FireNext";
}

void Looper::OnEnable() {
    if (loopOnEnable) StartLoop();
}

void Looper::StartLoop() {
    CancelInvoke(kLoopKey);
    _looping = true;
    // A zero or negative interval would fire every frame without end; it fires once per frame at most.
    const float interval = betweenActionTime > 0 ? betweenActionTime : 0.0f;
    FireNext();
    InvokeRepeating(kLoopKey, interval, interval, [this] { FireNext(); });
}

void Looper::FireNext() {
    if (!_looping || actionsForLoop.empty()) return;
    const int index = _index;
    // The index moves on before the action runs, so an action that calls EndLoop leaves it at 0.
    _index = (_index + 1) % static_cast<int>(actionsForLoop.size());
    actionsForLoop[static_cast<size_t>(index)].Invoke();
}

void Looper::EndLoop() {
    CancelInvoke(kLoopKey);
    _looping = false;
    _index = 0;
    endLoopAction.Invoke();
}

void Looper::OnDestroy() {
    if (_looping) EndLoop();
}

void RotateLooper::Update() {
    if (updateType == 0) Turn(Engine::Time::DeltaTime());
}

void RotateLooper::FixedUpdate() {
    if (updateType == 1) Turn(Engine::Time::FixedDeltaTime());
}

void RotateLooper::Turn(float seconds) {
    Engine::Transform& target = targetTransform ? *targetTransform : GetTransform();
    const float length = glm::length(axis);
    if (length <= 0) return;
    // The angle is in degrees per second: 120 over a 0.02 s step turns 2.4 degrees.
    const Engine::Quaternion step = glm::angleAxis(glm::radians(rotateAngle * seconds), axis / length);
    target.SetRotation(step * target.Rotation());
}

}  // namespace KovrenGame
