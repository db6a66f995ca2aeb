/*
 * Implements the polled input calls and the raw event pushes as thin forwards to the current
 * InputSystem. Pushed events only join its queue, while the pointer and touch getters read its
 * pointer state and touch slots. Mouse buttons are views of the primary pointer, with button 0 the
 * one that can report a press.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace Engine {

const PointerState& Pointer::Current() { return InputSystem::Current().Pointer(); }

int Input::TouchCount() { return InputSystem::Current().ActiveTouchCount(); }

Touch Input::GetTouch(int index) {
    InputSystem& system = InputSystem::Current();
    int seen = 0;
    for (int slot = 0; slot < InputSystem::kMaxTouches; ++slot) {
        const TouchState& s = system.TouchSlots()[static_cast<size_t>(slot)];
        // The || stops at a free slot before seen++ runs, so seen counts active slots alone. With
        // slots 0 and 2 active, index 1 passes slot 0, skips slot 1 and returns slot 2 with
        // fingerId 2.
        if (!s.IsActive() || seen++ != index) continue;
        Touch touch;
        touch.fingerId = slot;
        touch.position = touch.rawPosition = s.position;
        touch.deltaPosition = s.delta;
        touch.deltaTime = static_cast<float>(Runtime::Current().GetClock().unscaledDeltaTime);
        touch.phase = s.phase;
        return touch;
    }
    // Reached when no active slot matched, which includes every negative index; by then seen holds
    // the full touch count for the message.
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " is out of range (" + std::to_string(seen) + " touches).");
}

bool Input::GetMouseButton(int button) { return button == 0 && Pointer::Current().pressed; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Pointer::Current().pressedThisFrame; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Pointer::Current().releasedThisFrame; }
Vector3 Input::MousePosition() { return Vector3(Pointer::Current().position, 0); }
Vector2 Input::MouseDelta() { return Pointer::Current().delta; }

void RawPointerEvents::PushPointerDown(int id, Vector2 position, bool isMouse) { Push({PointerEventType::Down, id, position, isMouse}); }
void RawPointerEvents::PushPointerMove(int id, Vector2 position, bool isMouse) { Push({PointerEventType::Move, id, position, isMouse}); }
void RawPointerEvents::PushPointerUp(int id, Vector2 position, bool isMouse) { Push({PointerEventType::Up, id, position, isMouse}); }
void RawPointerEvents::PushPointerCancel(int id, Vector2 position, bool isMouse) {
    Push({PointerEventType::Cancel, id, position, isMouse});
}
void RawPointerEvents::Push(const RawPointerEvent& event) { InputSystem::Current().Enqueue(event); }
size_t RawPointerEvents::QueuedCount() { return InputSystem::Current().QueuedEventCount(); }

}  // namespace Engine
