#pragma once
// The vocabulary of pointer input: raw events as sources deliver them, touch phases, and
// the latched state of a touch and of a button pointer (the mouse, the primary pointer).
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace Engine {

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

enum class PointerEventType { Down, Move, Up, Cancel };

// One pointer event as a source saw it. A pointer is known by (isMouse, pointerId).
struct RawPointerEvent {
    PointerEventType type = PointerEventType::Move;
    int pointerId = 0;
    Vector2 position{0, 0};  // pixels, origin bottom-left
    bool isMouse = false;
};

// One touch of the touchscreen as latched for the current frame.
struct TouchState {
    int touchId = 0;  // unique per touch, counting up from 1
    TouchPhase phase = TouchPhase::None;
    Vector2 position{0, 0};
    Vector2 startPosition{0, 0};
    Vector2 delta{0, 0};  // travel during this frame
    double startTime = 0;
    double time = 0;  // of the last change
    int pointerId = 0;
    bool isMouse = false;  // a touch simulated from the mouse

    bool IsInProgress() const { return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary; }
    bool IsActive() const { return phase != TouchPhase::None; }  // in progress, or ended this frame
};

// A pointer with one button: the mouse, or the primary pointer (first touch or the mouse).
struct PointerState {
    Vector2 position{0, 0};
    Vector2 delta{0, 0};  // travel during this frame
    bool pressed = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool isTouch = false;  // the last change came from a touch
};

}  // namespace Engine
