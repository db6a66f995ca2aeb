#pragma once
// The enhanced-touch layer: fingers (one per touchscreen slot) with their touches, and
// down / move / up callbacks fired at the input latch, event by event. Off until
// Enable(); querying touches while it is off throws std::logic_error, so a forgotten
// Enable() shows at once instead of reading as no touches. TouchSimulation makes the mouse's
// button drive a touch.
//
//   EnhancedTouch::Enable();
//   EnhancedTouch::Touch::onFingerDown() += [](EnhancedTouch::Finger& f) { ... };
//
// Callbacks: down when a touch begins, move for each movement of a touch in progress,
// up when it ends or is cancelled. All state is per runtime.
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/PointerTypes.h"

namespace Engine {

class InputSystem;

namespace EnhancedTouch {

void Enable();
void Disable();
bool IsEnabled();

class Finger;

// One touch as seen by a finger at this moment (a copy; read it again for newer state).
class Touch {
public:
    Touch() = default;
    Touch(Finger* finger, const TouchState& state) : _finger(finger), _state(state) {}

    bool Valid() const { return _finger != nullptr && _state.IsActive(); }
    Finger* GetFinger() const { return _finger; }
    int TouchId() const { return _state.touchId; }
    TouchPhase Phase() const { return _state.phase; }
    bool IsInProgress() const { return _state.IsInProgress(); }
    Vector2 ScreenPosition() const { return _state.position; }
    Vector2 StartScreenPosition() const { return _state.startPosition; }
    Vector2 Delta() const { return _state.delta; }
    double StartTime() const { return _state.startTime; }
    double Time() const { return _state.time; }
    const TouchState& State() const { return _state; }

    // Touches in progress or ended this frame, in finger order.
    static std::vector<Touch> ActiveTouches();
    // Fingers with a touch in progress, in index order.
    static std::vector<Finger*> ActiveFingers();
    static int ActiveFingerCount();
    // All fingers, whether touching or not.
    static std::vector<Finger*> Fingers();

    static Event<Finger&>& onFingerDown();
    static Event<Finger&>& onFingerMove();
    static Event<Finger&>& onFingerUp();

private:
    Finger* _finger = nullptr;
    TouchState _state;
};

class Finger {
public:
    Finger(InputSystem& system, int index) : _system(&system), _index(index) {}
    int Index() const { return _index; }
    // A touch in progress.
    bool IsActive() const;
    // Where its current (or last) touch is.
    Vector2 ScreenPosition() const;
    // The touch in its slot this frame; invalid (phase None) when it has none.
    Touch CurrentTouch();
    // The latest touch it had, even one that ended frames ago.
    Touch LastTouch();

private:
    friend class Engine::InputSystem;
    InputSystem* _system;
    int _index;
    TouchState _last;  // kept after the slot frees
};

class TouchSimulation {
public:
    static void Enable();
    static void Disable();
    static bool IsEnabled();
};

}  // namespace EnhancedTouch
}  // namespace Engine
