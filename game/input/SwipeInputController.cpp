/*
 * Turns one touch into a swipe direction. Start subscribes to the input manager's three touch
 * events; the start and end handlers record position and time, and EndTouch hands both ends to
 * DetectSwipe, which updates _swipe or leaves it as it was. OnDisable drops the subscriptions by
 * owner.
 */
#include "game/input/SwipeInputController.h"

#include <glm/geometric.hpp>

#include "game/core/Singleton.h"
#include "game/input/InputManager.h"

namespace KovrenGame {

void SwipeInputController::Start() {
    _inputManager = KovrenCore::Singleton::Get<InputManager>();
    if (!_inputManager) return;
    _inputManager->OnStartTouch.Add([this](const TouchEventArgs& args) { StartTouch(args); }, this);
    _inputManager->OnPerformingTouch.Add([this](const TouchEventArgs& args) { PerformingTouch(args); }, this);
    _inputManager->OnEndTouch.Add([this](const TouchEventArgs& args) { EndTouch(args); }, this);
}

void SwipeInputController::OnDisable() {
    if (!_inputManager) return;
    _inputManager->OnStartTouch.RemoveOwner(this);
    _inputManager->OnPerformingTouch.RemoveOwner(this);
    _inputManager->OnEndTouch.RemoveOwner(this);
}

void SwipeInputController::StartTouch(const TouchEventArgs& args) {
    if (_disableInput) return;
    _touchStarted = true;
    _startPosition = args.Position();
    _startTime = args.Time();
}

void SwipeInputController::PerformingTouch(const TouchEventArgs&) {}

void SwipeInputController::EndTouch(const TouchEventArgs& args) {
    if (_disableInput) return;
    _touchStarted = false;
    _endPosition = args.Position();
    _endTime = args.Time();
    DetectSwipe();
}

void SwipeInputController::DetectSwipe() {
    const Engine::Vector2 travel = _endPosition - _startPosition;
    const float distance = glm::length(travel);
    // The length test also guards the division below: a tap without travel has length 0 and
    // returns here.
    if (distance < MinimumSwipeDistance || _endTime - _startTime > MaximumTime) return;
    const Engine::Vector2 direction = travel / distance;
    // Tested in this order; the later axis that passes wins.
    if (glm::dot(direction, Engine::Vector2(0, 1)) > DirectionThreshold) _swipe = SwipeType::Up;
    // Two axes cannot both pass, as 0.9 squared twice exceeds 1. Travel (30, 40) has direction
    // (0.6, 0.8), passes no test and keeps the previous swipe; (10, 40) gives about 0.97 upwards
    // and sets Up.
    if (glm::dot(direction, Engine::Vector2(1, 0)) > DirectionThreshold) _swipe = SwipeType::Right;
    if (glm::dot(direction, Engine::Vector2(-1, 0)) > DirectionThreshold) _swipe = SwipeType::Left;
    if (glm::dot(direction, Engine::Vector2(0, -1)) > DirectionThreshold) _swipe = SwipeType::Down;
}

}  // namespace KovrenGame
