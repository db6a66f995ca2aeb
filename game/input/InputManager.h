#pragma once
// InputManager: owns the touch action asset and relays touches to listeners through its
// three touch events, and announces the first touch after each level load. Two relay back
// ends exist, the action maps and the enhanced-touch fingers; the steering itself polls the
// pointer, so neither is started by the game.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputAction.h"
#include "engine/ui/EventData.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerBase.h"
#include "game/input/InputTypes.h"
#include "game/input/TouchEventArgs.h"

namespace Engine::EnhancedTouch {
class Finger;
}

namespace KovrenGame {

class TouchControls;

class InputManager : public KovrenCore::ManagerBase {
public:
    InputManager();
    ~InputManager() override;

    // Designer-bound events.
    Engine::Event<> OnFirstTouch;
    Engine::Event<const TouchEventArgs&> OnStartTouch;
    Engine::Event<const TouchEventArgs&> OnPerformingTouch;
    Engine::Event<const TouchEventArgs&> OnEndTouch;

    UpdateType GetUpdateType() const { return _updateType; }
    void SetUpdateType(UpdateType type) { _updateType = type; }
    const TouchEventArgs& GetTouchEventArgs() const { return _touchEventArgs; }
    bool DisableInput() const { return _disableInput; }
    void SetDisableInput(bool disable) { _disableInput = disable; }
    // The first touch has already been relayed since the last level load.
    bool FirstTouchEnabled() const { return _firstTouchEnabled; }
    void SetFirstTouchEnabled(bool enabled) { _firstTouchEnabled = enabled; }
    TouchControls* Controls() const { return _touchControls.get(); }

    void Construct() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // Action back end: the touch maps' press, input and release become the three events.
    void InitializeAndSubscribeInputActionEvents();
    void DisableInputAction();
    // Finger back end: the enhanced-touch layer's finger 0 becomes the three events.
    void InitializeAndSubscribeEnhancedTouchEvents();
    void DisableEnhancedTouch();
    void FingerDown(Engine::EnhancedTouch::Finger& finger);
    void FingerTouching(Engine::EnhancedTouch::Finger& finger);
    void FingerUp(Engine::EnhancedTouch::Finger& finger);

private:
    enum class Relay { Start, Perform, End };
    void RelayAction(Relay relay, const Engine::InputAction::CallbackContext& context);
    // True when the finger call must be ignored: input off, several fingers, or not finger 0.
    bool IgnoresFinger(const Engine::EnhancedTouch::Finger& finger) const;
    bool IsPointerOverUi(Engine::Vector2 screenPosition);
    void RunInputUpdate();

    UpdateType _updateType = UpdateType::Normal;
    std::unique_ptr<TouchControls> _touchControls;
    TouchEventArgs _touchEventArgs;
    bool _touchStarted = false;
    bool _disableInput = false;
    bool _firstTouchEnabled = false;
    std::vector<Engine::RaycastResult> m_RaycastResults;
    std::vector<Engine::ListenerId> _fingerListeners;
};

// Wires the input manager's events at start-up: they announce touches that no other manager
// reacts to, so each listener does nothing.
class InputManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;
};

}  // namespace KovrenGame
