#pragma once
// InputSystem: the per-runtime input state and its latch at the start of each frame.
//
// At FramePhase::InputLatch the system (1) ends the touches that ended last frame and
// clears the per-frame flags and deltas, (2) takes the scripted events due this frame,
// then (3) applies the raw pointer events queued since the last latch, in order. Each
// event updates the touchscreen, the mouse and the primary pointer, then fires the
// enhanced-touch callbacks and the enabled input actions, so callbacks run before any
// Update of the frame.
//
// A pointer changes its press state at most once per frame: a release (or a new press)
// arriving in the same latch as the pointer's press waits, with the pointer's later
// events, for the next latch. So a press is always seen held for at least one frame.
//
// The touchscreen has ten slots; a touch takes the lowest free one (its finger index)
// and keeps it until the frame after it ended. The primary touch is the first touch that
// began while no other was in progress; it stays primary until it ends. The primary
// pointer follows the primary touch, and the mouse while no touch is in progress. With
// touch simulation on, the mouse's button drives a touch as well.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RuntimeService.h"
#include "engine/input/InputControls.h"
#include "engine/input/PointerTypes.h"
#include "engine/input/ScriptedInput.h"

namespace Engine {

class InputAction;
namespace EnhancedTouch {
class Finger;
}

class InputSystem : public RuntimeService {
public:
    static constexpr int kMaxTouches = ControlChanges::kSlots;

    InputSystem();
    ~InputSystem() override;

    // The current runtime's input system (created on first use). During the input latch
    // step it latches first if it has not yet, so services that read input at the same
    // phase see this frame's state whatever order the services run in.
    static InputSystem& Current();
    static InputSystem* Find();

    void OnPhase(FramePhase phase) override;
    // Applies the events queued since the latch now (flags keep counting for this frame).
    void ProcessPendingEvents();

    // Queued for the next latch (or ProcessPendingEvents).
    void Enqueue(const RawPointerEvent& event);
    size_t QueuedEventCount() const { return _queue.size(); }
    ScriptedInput& Scripted() { return _scripted; }

    // Latched state.
    const std::array<TouchState, kMaxTouches>& TouchSlots() const { return _slots; }
    const TouchState& PrimaryTouch() const { return _primary; }  // phase None when there is none
    const PointerState& Mouse() const { return _mouse; }
    const PointerState& Pointer() const { return _pointer; }
    int ActiveTouchCount() const;  // slots with a touch (in progress or ended this frame)

    // Enhanced touch and touch simulation switches.
    bool EnhancedTouchEnabled() const { return _enhancedTouch; }
    void SetEnhancedTouchEnabled(bool enabled) { _enhancedTouch = enabled; }
    bool TouchSimulationEnabled() const { return _touchSimulation; }
    // Turning it off cancels a touch the mouse is holding.
    void SetTouchSimulationEnabled(bool enabled);
    EnhancedTouch::Finger& FingerAt(int index);
    Event<EnhancedTouch::Finger&> onFingerDown;
    Event<EnhancedTouch::Finger&> onFingerMove;
    Event<EnhancedTouch::Finger&> onFingerUp;

    // Enabled actions (InputAction::Enable / Disable call these).
    void RegisterAction(InputAction& action);
    void UnregisterAction(InputAction& action);

private:
    void Latch();
    void BeginFrame();
    void Drain();
    void Apply(const RawPointerEvent& event, double time);
    void MouseEvent(const RawPointerEvent& event, double time, ControlChanges& changes);
    // Returns the slot changed, or -1.
    int TouchEvent(const RawPointerEvent& event, double time, ControlChanges& changes);
    int FindSlot(int pointerId, bool isMouse) const;
    void UpdatePointer(bool pressed, Vector2 position, Vector2 step, bool isTouch, ControlChanges& changes);
    void FireFinger(Event<EnhancedTouch::Finger&>& event, int slot);
    void DispatchActions(const ControlChanges& changes, double time);
    void RunInitialChecks(double time);
    InputValue ValueOf(const ControlPath& path, int changedSlot) const;
    double Now() const;

    friend class InputAction;

    std::vector<RawPointerEvent> _queue;
    std::vector<RawPointerEvent> _draining;
    std::vector<RawPointerEvent> _carried;  // held over to the next latch
    struct PointerKey {
        int id;
        bool isMouse;
        bool operator==(const PointerKey&) const = default;
    };
    std::vector<PointerKey> _changedThisLatch;
    std::vector<PointerKey> _deferredThisLatch;

    std::array<TouchState, kMaxTouches> _slots{};
    TouchState _primary;
    int _primarySlot = -1;
    int _nextTouchId = 0;
    PointerState _mouse;
    PointerState _pointer;

    bool _enhancedTouch = false;
    bool _touchSimulation = false;
    std::array<std::unique_ptr<EnhancedTouch::Finger>, kMaxTouches> _fingers;

    std::vector<InputAction*> _actions;
    int _dispatchDepth = 0;
    int64_t _latchedFrame = -1;
    ScriptedInput _scripted;
};

}  // namespace Engine
