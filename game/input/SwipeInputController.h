#pragma once
// SwipeInputController: tells a quick flick of the finger from the input manager's touch
// events: at least MinimumSwipeDistance pixels within MaximumTime seconds, in a direction
// within DirectionThreshold (a dot product) of up, right, left or down.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/IInputController.h"
#include "game/input/InputTypes.h"

namespace KovrenGame {

class InputManager;

class SwipeInputController : public Engine::Behaviour, public IInputController {
public:
    static constexpr float MinimumSwipeDistance = 0.2f;
    static constexpr float MaximumTime = 0.1f;
    static constexpr float DirectionThreshold = 0.9f;

    SwipeType Swipe() const { return _swipe; }

    bool DisableInput() const override { return _disableInput; }
    void SetDisableInput(bool disable) override { _disableInput = disable; }
    bool TouchStarted() const override { return _touchStarted; }
    void SetTouchStarted(bool started) override { _touchStarted = started; }
    void StartTouch(const TouchEventArgs& args) override;
    void PerformingTouch(const TouchEventArgs& args) override;
    void EndTouch(const TouchEventArgs& args) override;

    void Start() override;
    void OnDisable() override;

private:
    void DetectSwipe();

    Engine::Ref<InputManager> _inputManager;
    Engine::Vector2 _startPosition{0, 0};
    Engine::Vector2 _endPosition{0, 0};
    float _startTime = 0;
    float _endTime = 0;
    bool _disableInput = false;
    bool _touchStarted = false;
    SwipeType _swipe = SwipeType::Left;
};

}  // namespace KovrenGame
