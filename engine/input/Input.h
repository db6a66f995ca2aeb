#pragma once
// Polled input, latched once per frame (see InputSystem for when and how):
//   Pointer::Current()  the primary pointer: the first touch, or the mouse standing in for it
//   Input::             touches with their phases, and mouse button 0 as the primary
//                       pointer (touches drive it, as on a phone)
//   RawPointerEvents::  where a source (the browser glue) pushes what the device reported
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/input/PointerTypes.h"

namespace Engine {

class Pointer {
public:
    static const PointerState& Current();
    static Vector2 Position() { return Current().position; }
    static Vector2 Delta() { return Current().delta; }
    static bool IsPressed() { return Current().pressed; }
    static bool WasPressedThisFrame() { return Current().pressedThisFrame; }
    static bool WasReleasedThisFrame() { return Current().releasedThisFrame; }
};

// One touch as polled this frame.
struct Touch {
    int fingerId = 0;  // the finger (slot) index
    Vector2 position{0, 0};
    Vector2 rawPosition{0, 0};
    Vector2 deltaPosition{0, 0};
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::None;
};

class Input {
public:
    // Touches in progress or ended this frame, in finger order.
    static int TouchCount();
    // Throws std::out_of_range for an index outside [0, TouchCount()).
    static Touch GetTouch(int index);
    static bool TouchSupported() { return true; }

    // Button 0 is the primary pointer; other buttons are never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    static Vector2 MouseDelta();
};

// Queued events from a device source, applied at the next input latch in push order.
// A pointer is (id, isMouse): the web glue passes the browser's pointerId.
class RawPointerEvents {
public:
    static void PushPointerDown(int id, Vector2 position, bool isMouse = false);
    static void PushPointerMove(int id, Vector2 position, bool isMouse = false);
    static void PushPointerUp(int id, Vector2 position, bool isMouse = false);
    static void PushPointerCancel(int id, Vector2 position, bool isMouse = false);
    static void Push(const RawPointerEvent& event);
    static size_t QueuedCount();
};

}  // namespace Engine
