/*
 * Answers finger and touch queries from the current InputSystem's slot array, where slot i and
 * FingerAt(i) belong together, so one index serves both. The static touch and finger queries go
 * through EnabledSystem and throw while the layer is off; the event accessors and a Finger's own
 * getters skip that check. A Touch is built as a copy of its slot, while a Finger pointer refers
 * to the system's own object and reads the slots afresh on each call.
 */
#include "engine/input/EnhancedTouch.h"

#include <stdexcept>

#include "engine/input/InputSystem.h"

namespace Engine::EnhancedTouch {
namespace {

InputSystem& EnabledSystem() {
    InputSystem& system = InputSystem::Current();
    if (!system.EnhancedTouchEnabled())
        throw std::logic_error("Enhanced touch support has not been enabled; call EnhancedTouch::Enable() first.");
    return system;
}

}  // namespace

void Enable() { InputSystem::Current().SetEnhancedTouchEnabled(true); }
void Disable() {
    // With no system there is nothing to switch off, so this returns without doing anything.
    if (InputSystem* system = InputSystem::Find()) system->SetEnhancedTouchEnabled(false);
}
bool IsEnabled() {
    InputSystem* system = InputSystem::Find();
    return system && system->EnhancedTouchEnabled();
}

std::vector<Touch> Touch::ActiveTouches() {
    InputSystem& system = EnabledSystem();
    std::vector<Touch> out;
    for (int i = 0; i < InputSystem::kMaxTouches; ++i) {
        const TouchState& slot = system.TouchSlots()[static_cast<size_t>(i)];
        // IsActive also takes a touch that ended this frame, which IsInProgress leaves out. With
        // one finger held and another just lifted, this returns two touches while ActiveFingers
        // returns one finger.
        if (slot.IsActive()) out.emplace_back(&system.FingerAt(i), slot);
    }
    return out;
}

std::vector<Finger*> Touch::ActiveFingers() {
    InputSystem& system = EnabledSystem();
    std::vector<Finger*> out;
    for (int i = 0; i < InputSystem::kMaxTouches; ++i)
        if (system.TouchSlots()[static_cast<size_t>(i)].IsInProgress()) out.push_back(&system.FingerAt(i));
    return out;
}

int Touch::ActiveFingerCount() {
    InputSystem& system = EnabledSystem();
    int count = 0;
    for (const TouchState& slot : system.TouchSlots()) count += slot.IsInProgress() ? 1 : 0;
    return count;
}

std::vector<Finger*> Touch::Fingers() {
    InputSystem& system = EnabledSystem();
    std::vector<Finger*> out;
    out.reserve(InputSystem::kMaxTouches);
    for (int i = 0; i < InputSystem::kMaxTouches; ++i) out.push_back(&system.FingerAt(i));
    return out;
}

Event<Finger&>& Touch::onFingerDown() { return InputSystem::Current().onFingerDown; }
Event<Finger&>& Touch::onFingerMove() { return InputSystem::Current().onFingerMove; }
Event<Finger&>& Touch::onFingerUp() { return InputSystem::Current().onFingerUp; }

bool Finger::IsActive() const { return _system->TouchSlots()[static_cast<size_t>(_index)].IsInProgress(); }

Vector2 Finger::ScreenPosition() const {
    const TouchState& slot = _system->TouchSlots()[static_cast<size_t>(_index)];
    // Once the slot is free its position no longer belongs to this finger's touch, so the saved
    // one answers instead.
    return slot.IsActive() ? slot.position : _last.position;
}

Touch Finger::CurrentTouch() {
    const TouchState& slot = _system->TouchSlots()[static_cast<size_t>(_index)];
    // The empty touch still carries this finger, so GetFinger() works on it although Valid() is
    // false.
    return slot.IsActive() ? Touch(this, slot) : Touch(this, TouchState{});
}

Touch Finger::LastTouch() {
    const TouchState& slot = _system->TouchSlots()[static_cast<size_t>(_index)];
    return Touch(this, slot.IsActive() ? slot : _last);
}

void TouchSimulation::Enable() { InputSystem::Current().SetTouchSimulationEnabled(true); }
void TouchSimulation::Disable() {
    if (InputSystem* system = InputSystem::Find()) system->SetTouchSimulationEnabled(false);
}
bool TouchSimulation::IsEnabled() {
    InputSystem* system = InputSystem::Find();
    return system && system->TouchSimulationEnabled();
}

}  // namespace Engine::EnhancedTouch
