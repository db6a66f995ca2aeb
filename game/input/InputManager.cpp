/*
 * Turns touches from two sources, input actions and enhanced-touch fingers, into the same three
 * events. Construct registers the singleton and arms the first-touch announcement, but a source
 * relays nothing until its InitializeAndSubscribe method is called. Both sources drop touches
 * while input is disabled or the position is over the UI, then store the touch in _touchEventArgs
 * before invoking the event, so GetTouchEventArgs agrees with what listeners receive.
 */
#include "game/input/InputManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/EnhancedTouch.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Singleton.h"
#include "game/input/TouchControls.h"

namespace KovrenGame {

// Constructor and destructor are defined here because the header only forward-declares
// TouchControls, and unique_ptr needs the complete type to delete it.
InputManager::InputManager() = default;
InputManager::~InputManager() = default;

void InputManager::Construct() {
    MakeSingleton<InputManager>();
    // Announces only the first start until SetFirstTouchEnabled(false) arms it again. The flag is
    // set after the call, so OnFirstTouch listeners still read FirstTouchEnabled() as false.
    OnStartTouch.Add(
        [this](const TouchEventArgs&) {
            if (_firstTouchEnabled) return;
            OnFirstTouch.Invoke();
            _firstTouchEnabled = true;
        },
        this);
    Engine::EnhancedTouch::Enable();
    Engine::EnhancedTouch::TouchSimulation::Enable();
}

// The engine latches the input system once at the start of every frame, before any update;
// the manager's own update step has nothing left to pull in.
void InputManager::RunInputUpdate() {}

void InputManager::Update() {
    if (_updateType == UpdateType::Normal) RunInputUpdate();
}

void InputManager::FixedUpdate() {
    if (_updateType == UpdateType::Fixed) RunInputUpdate();
}

// RemoveAll also drops listeners added by other code and the first-touch one from Construct;
// OnFirstTouch keeps its own.
void InputManager::OnDisable() {
    Engine::EnhancedTouch::TouchSimulation::Disable();
    Engine::EnhancedTouch::Disable();
    DisableEnhancedTouch();
    OnStartTouch.RemoveAll();
    OnPerformingTouch.RemoveAll();
    OnEndTouch.RemoveAll();
}

bool InputManager::IsPointerOverUi(Engine::Vector2 screenPosition) {
    Engine::EventSystem* eventSystem = Engine::EventSystem::Current();
    // Without an event system there is no UI to hit, so the touch counts as free.
    if (!eventSystem) return false;
    eventSystem->RaycastAll(screenPosition, m_RaycastResults);
    return !m_RaycastResults.empty();
}

// Meant to be called once: the controls are reused, but each call adds another three listeners,
// and DisableInputAction does not take them off.
void InputManager::InitializeAndSubscribeInputActionEvents() {
    if (!_touchControls) _touchControls = std::make_unique<TouchControls>();
    _touchControls->Enable();
    auto& touch = _touchControls->Touch();
    touch.TouchPress().started.Add([this](const auto& context) { RelayAction(Relay::Start, context); }, this);
    touch.TouchInput().performed.Add([this](const auto& context) { RelayAction(Relay::Perform, context); }, this);
    touch.TouchPress().canceled.Add([this](const auto& context) { RelayAction(Relay::End, context); }, this);
}

void InputManager::DisableInputAction() {
    if (_touchControls) _touchControls->Disable();
}

void InputManager::RelayAction(Relay relay, const Engine::InputAction::CallbackContext& context) {
    if (_disableInput || !_touchControls) return;
    // Read from the position action because the context belongs to the press or input action that
    // fired.
    const Engine::Vector2 position = _touchControls->Touch().TouchPosition().ReadValue<Engine::Vector2>();
    // This covers releases too, so a finger lifted over the UI produces no OnEndTouch; listeners
    // cannot count on an end for each start.
    if (IsPointerOverUi(position)) return;
    // A start is stamped with the time the action began, the other two with the time of the
    // callback.
    const double time = relay == Relay::Start ? context.StartTime() : context.Time();
    _touchEventArgs = TouchEventArgs(position, static_cast<float>(time));
    switch (relay) {
        case Relay::Start:
            Engine::Log("Start Touch");
            OnStartTouch.Invoke(_touchEventArgs);
            break;
        case Relay::Perform:
            Engine::Log("Perform Touch");
            OnPerformingTouch.Invoke(_touchEventArgs);
            break;
        case Relay::End:
            Engine::Log("End Touch");
            OnEndTouch.Invoke(_touchEventArgs);
            break;
    }
}

void InputManager::InitializeAndSubscribeEnhancedTouchEvents() {
    Engine::EnhancedTouch::Enable();
    Engine::EnhancedTouch::TouchSimulation::Enable();
    // Makes repeated calls harmless: with the listeners in place, a finger event would otherwise
    // be relayed twice.
    if (!_fingerListeners.empty()) return;
    auto& system = Engine::InputSystem::Current();
    // The order down, move, up is fixed, since DisableEnhancedTouch removes the listeners by
    // index.
    _fingerListeners.push_back(system.onFingerDown.Add([this](Engine::EnhancedTouch::Finger& f) { FingerDown(f); }));
    _fingerListeners.push_back(system.onFingerMove.Add([this](Engine::EnhancedTouch::Finger& f) { FingerTouching(f); }));
    _fingerListeners.push_back(system.onFingerUp.Add([this](Engine::EnhancedTouch::Finger& f) { FingerUp(f); }));
}

void InputManager::DisableEnhancedTouch() {
    // Find may yield no system, in which case there is nothing to detach from. The size test
    // covers a call made before any subscription, as OnDisable may do.
    if (Engine::InputSystem* system = Engine::InputSystem::Find(); system && _fingerListeners.size() == 3) {
        system->onFingerDown.Remove(_fingerListeners[0]);
        system->onFingerMove.Remove(_fingerListeners[1]);
        system->onFingerUp.Remove(_fingerListeners[2]);
    }
    // Emptying the list is what lets a later InitializeAndSubscribeEnhancedTouchEvents subscribe
    // again.
    _fingerListeners.clear();
    Engine::EnhancedTouch::TouchSimulation::Disable();
    Engine::EnhancedTouch::Disable();
}

bool InputManager::IgnoresFinger(const Engine::EnhancedTouch::Finger& finger) const {
    if (_disableInput || finger.Index() != 0) return true;
    // A second finger silences finger 0 as well: while both are down, its moves and its release
    // are not relayed.
    return Engine::EnhancedTouch::IsEnabled() && Engine::EnhancedTouch::Touch::ActiveFingerCount() > 1;
}

void InputManager::FingerDown(Engine::EnhancedTouch::Finger& finger) {
    if (IgnoresFinger(finger) || IsPointerOverUi(finger.ScreenPosition())) return;
    // FingerTouching and FingerUp relay nothing until a first accepted press has set this.
    _touchStarted = true;
    _touchEventArgs = TouchEventArgs(finger.ScreenPosition(), Engine::Time::TimeSinceStart());
    OnStartTouch.Invoke(_touchEventArgs);
}

void InputManager::FingerTouching(Engine::EnhancedTouch::Finger& finger) {
    if (IgnoresFinger(finger) || !_touchStarted || IsPointerOverUi(finger.ScreenPosition())) return;
    // A stationary finger is still relayed, but with the position and time of the last stored
    // touch.
    if (finger.CurrentTouch().Phase() != Engine::TouchPhase::Stationary)
        _touchEventArgs = TouchEventArgs(finger.ScreenPosition(), Engine::Time::TimeSinceStart());
    OnPerformingTouch.Invoke(_touchEventArgs);
}

void InputManager::FingerUp(Engine::EnhancedTouch::Finger& finger) {
    if (IgnoresFinger(finger) || !_touchStarted || IsPointerOverUi(finger.ScreenPosition())) return;
    _touchEventArgs = TouchEventArgs(finger.ScreenPosition(), Engine::Time::TimeSinceStart());
    OnEndTouch.Invoke(_touchEventArgs);
}

void InputManagerEventBindings::BindEvents() {
    // The manager must have registered itself in Construct by now; otherwise nothing is bound, and
    // this method does not try again.
    auto manager = KovrenCore::Singleton::Get<InputManager>();
    if (!manager) return;
    manager->OnStartTouch.Add([](const TouchEventArgs&) {});
    manager->OnPerformingTouch.Add([](const TouchEventArgs&) {});
    manager->OnEndTouch.Add([](const TouchEventArgs&) {});
    manager->OnFirstTouch.Add([] {});
}

}  // namespace KovrenGame
