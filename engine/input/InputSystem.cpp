/*
 * Holds touch, mouse and pointer state and carries queued raw events through it to finger
 * callbacks and enabled actions. Latch keeps a fixed order: BeginFrame ages the old state,
 * scripted events join the queue, pending initial checks run, then Drain applies the events.
 * MouseEvent and TouchEvent update the state and collect the differences in a ControlChanges;
 * finger callbacks fire inside TouchEvent, and DispatchActions follows once the state is complete.
 * Callbacks may alter the action list, so _dispatchDepth keeps its entries in place while it is
 * walked.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/EnhancedTouch.h"
#include "engine/input/InputAction.h"

namespace Engine {
namespace {

constexpr uint8_t kPress = 1u << static_cast<unsigned>(ControlKind::Press);
constexpr uint8_t kPosition = 1u << static_cast<unsigned>(ControlKind::Position);
constexpr uint8_t kDelta = 1u << static_cast<unsigned>(ControlKind::Delta);

// Down, Up and Cancel count by type alone, even when the event would leave the press state as it
// was.
bool ChangesPress(PointerEventType type) { return type != PointerEventType::Move; }

}  // namespace

InputSystem::InputSystem() {
    for (int i = 0; i < kMaxTouches; ++i) _fingers[static_cast<size_t>(i)] = std::make_unique<EnhancedTouch::Finger>(*this, i);
    _queue.reserve(64);
    _draining.reserve(64);
    _carried.reserve(16);
    _changedThisLatch.reserve(kMaxTouches + 2);
    _deferredThisLatch.reserve(kMaxTouches + 2);
    _actions.reserve(16);
}

InputSystem::~InputSystem() {
    for (InputAction* action : _actions)
        if (action) action->OnSystemGone();
}

InputSystem& InputSystem::Current() {
    Runtime& runtime = Runtime::Current();
    InputSystem& system = runtime.Service<InputSystem>();
    if (runtime.Step() == FrameStep::Input && system._latchedFrame != runtime.GetClock().frameCount) system.Latch();
    return system;
}

InputSystem* InputSystem::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindService<InputSystem>() : nullptr;
}

double InputSystem::Now() const { return Runtime::Current().GetClock().unscaledTime; }

void InputSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::InputLatch && _latchedFrame != Runtime::Current().GetClock().frameCount) Latch();
}

void InputSystem::Latch() {
    // Set before any callback can run: a callback that calls Current during this latch then finds
    // the frame already latched and does not start a second one.
    _latchedFrame = Runtime::Current().GetClock().frameCount;
    BeginFrame();
    _scripted.Play(Runtime::Current().GetClock().frameCount, _queue);
    // Runs ahead of Drain, so these checks see the state held over from earlier frames, with
    // deltas already cleared, and none of this frame's events.
    RunInitialChecks(Now());
    Drain();
}

// BeginFrame is not called here, so the per-latch pointer lists still hold. A release queued after
// its press was latched this frame is carried to the next latch, even through this call.
void InputSystem::ProcessPendingEvents() { Drain(); }

void InputSystem::Enqueue(const RawPointerEvent& event) { _queue.push_back(event); }

void InputSystem::BeginFrame() {
    for (TouchState& slot : _slots) {
        // An ended touch stays readable for the rest of its frame and frees its slot here. A held
        // one falls back to Stationary until an event moves it.
        if (slot.phase == TouchPhase::Ended || slot.phase == TouchPhase::Canceled) {
            slot.phase = TouchPhase::None;
        } else if (slot.IsInProgress()) {
            slot.phase = TouchPhase::Stationary;
        }
        slot.delta = {0, 0};
    }
    // _primary is a copy of its slot and has to be aged separately. Another finger still down is
    // not promoted: _primarySlot is assigned only when a new touch begins with nothing else in
    // progress.
    if (_primarySlot >= 0 && !_primary.IsInProgress()) {
        _primarySlot = -1;
        _primary.phase = TouchPhase::None;
    }
    if (_primary.IsInProgress()) _primary.phase = TouchPhase::Stationary;
    _primary.delta = {0, 0};
    for (PointerState* p : {&_mouse, &_pointer}) {
        p->delta = {0, 0};
        p->pressedThisFrame = false;
        p->releasedThisFrame = false;
    }
    _changedThisLatch.clear();
    _deferredThisLatch.clear();
}

void InputSystem::Drain() {
    // Events held over from the last latch come first, then the new ones, each in order.
    _draining.clear();
    _draining.insert(_draining.end(), _carried.begin(), _carried.end());
    _draining.insert(_draining.end(), _queue.begin(), _queue.end());
    // Both lists are emptied before the loop, which refills _carried. Events that a callback
    // enqueues meanwhile land in _queue and wait for a later drain.
    _carried.clear();
    _queue.clear();
    const double time = Now();
    for (const RawPointerEvent& event : _draining) {
        const PointerKey key{event.pointerId, event.isMouse};
        const bool deferred = std::find(_deferredThisLatch.begin(), _deferredThisLatch.end(), key) != _deferredThisLatch.end();
        const bool changed = std::find(_changedThisLatch.begin(), _changedThisLatch.end(), key) != _changedThisLatch.end();
        // Once one event of a pointer is held back, its later ones are too, moves included, to
        // keep their order. Down, Move, Up, Move, Down in one latch applies the first two; the
        // next latch applies Up and Move, and the last Down waits for a third.
        if (deferred || (changed && ChangesPress(event.type))) {
            if (!deferred) _deferredThisLatch.push_back(key);
            _carried.push_back(event);
            continue;
        }
        if (ChangesPress(event.type)) _changedThisLatch.push_back(key);
        Apply(event, time);
    }
    _draining.clear();
}

void InputSystem::Apply(const RawPointerEvent& event, double time) {
    ControlChanges changes;
    if (event.isMouse) {
        MouseEvent(event, time, changes);
    } else {
        TouchEvent(event, time, changes);
    }
    // One dispatch covers the mouse, touch and pointer changes of the event, so an action reading
    // several controls sees them all updated.
    if (changes.Any()) DispatchActions(changes, time);
}

void InputSystem::MouseEvent(const RawPointerEvent& event, double time, ControlChanges& changes) {
    const Vector2 step = event.position - _mouse.position;
    if (step != Vector2(0, 0)) changes.mouse |= kPosition | kDelta;
    _mouse.position = event.position;
    _mouse.delta += step;
    _mouse.isTouch = false;
    const bool wasPressed = _mouse.pressed;
    if (event.type == PointerEventType::Down) _mouse.pressed = true;
    if (event.type == PointerEventType::Up || event.type == PointerEventType::Cancel) _mouse.pressed = false;
    if (_mouse.pressed != wasPressed) {
        changes.mouse |= kPress;
        (_mouse.pressed ? _mouse.pressedThisFrame : _mouse.releasedThisFrame) = true;
    }

    // With simulation on the mouse button drives a touch; hovering does not.
    const bool simulatedTouch = FindSlot(event.pointerId, true) >= 0;
    // The event type lets a press start a touch; the slot found lets later moves and the release
    // follow it. TouchEvent updates the pointer itself when that touch is primary, hence the
    // return.
    if (_touchSimulation && (event.type == PointerEventType::Down || simulatedTouch)) {
        TouchEvent(event, time, changes);
        return;
    }
    // The phase matters as well as the slot: _primarySlot survives until the next BeginFrame, but
    // the mouse may take the pointer back as soon as the primary touch has lifted.
    const bool touchInProgress = _primarySlot >= 0 && _primary.IsInProgress();
    if (!touchInProgress) UpdatePointer(_mouse.pressed, _mouse.position, step, false, changes);
}

// Matching isMouse as well as the id keeps a mouse and a finger with equal ids apart. Ended
// touches do not match, so a new press with the same id gets a slot of its own.
int InputSystem::FindSlot(int pointerId, bool isMouse) const {
    for (int i = 0; i < kMaxTouches; ++i) {
        const TouchState& s = _slots[static_cast<size_t>(i)];
        if (s.IsInProgress() && s.pointerId == pointerId && s.isMouse == isMouse) return i;
    }
    return -1;
}

int InputSystem::TouchEvent(const RawPointerEvent& event, double time, ControlChanges& changes) {
    int slot = FindSlot(event.pointerId, event.isMouse);
    if (event.type == PointerEventType::Down && slot < 0) {
        for (int i = 0; i < kMaxTouches && slot < 0; ++i)
            if (!_slots[static_cast<size_t>(i)].IsActive()) slot = i;
        // The touch is dropped whole: its later moves and release find no slot and return -1 as
        // well.
        if (slot < 0) return -1;  // every finger is taken
        TouchState& s = _slots[static_cast<size_t>(slot)];
        s = TouchState{};
        s.touchId = ++_nextTouchId;
        s.phase = TouchPhase::Began;
        s.position = s.startPosition = event.position;
        s.startTime = s.time = time;
        s.pointerId = event.pointerId;
        s.isMouse = event.isMouse;
        // The new touch already counts as in progress, so it has to be left out of the search.
        const bool anyOther = std::any_of(_slots.begin(), _slots.end(), [&](const TouchState& o) { return &o != &s && o.IsInProgress(); });
        // Primary when nothing else is down (the old primary may have lifted this frame).
        if ((_primarySlot < 0 || !_primary.IsInProgress()) && !anyOther) _primarySlot = slot;
        changes.touches[slot] |= kPress | kPosition;
    } else if (slot >= 0) {
        TouchState& s = _slots[static_cast<size_t>(slot)];
        const Vector2 step = event.position - s.position;
        s.position = event.position;
        // The delta sums the steps of the frame: moves from x 10 to 14 and then to 19 leave 4 + 5
        // = 9.
        s.delta += step;
        s.time = time;
        if (step != Vector2(0, 0)) changes.touches[slot] |= kPosition | kDelta;
        switch (event.type) {
            case PointerEventType::Down:  // a repeated press of a held pointer moves it
            case PointerEventType::Move:
                // A touch that began this frame keeps Began even if it moves, so readers later in
                // the frame still see the start.
                if (s.phase != TouchPhase::Began && step != Vector2(0, 0)) s.phase = TouchPhase::Moved;
                break;
            case PointerEventType::Up:
                s.phase = TouchPhase::Ended;
                break;
            case PointerEventType::Cancel:
                s.phase = TouchPhase::Canceled;
                break;
        }
        if (!s.IsInProgress()) changes.touches[slot] |= kPress;
    } else {
        return -1;  // moves and releases of a pointer that is not down
    }
    changes.touchSlot = slot;
    const TouchState& s = _slots[static_cast<size_t>(slot)];
    // The finger's copy is refreshed before its callbacks fire below.
    _fingers[static_cast<size_t>(slot)]->_last = s;

    if (slot == _primarySlot) {
        const Vector2 step = s.position - _primary.position;
        const bool wasInProgress = _primary.IsInProgress();
        const Vector2 frameDelta = _primary.delta;
        _primary = s;
        // Steps are added only while the same primary touch goes on. If the old one ended at x 10
        // and a new one begins at x 300, the 290 between them is not movement, so the delta comes
        // from the new touch and the pointer gets a zero step.
        _primary.delta = wasInProgress ? frameDelta + step : s.delta;
        changes.primaryTouch = changes.touches[slot];
        UpdatePointer(s.IsInProgress(), s.position, wasInProgress ? step : Vector2(0, 0), true, changes);
    }

    if (_enhancedTouch) {
        // A repeated Down of a held touch sets no press bit, so it is reported as a move, or not
        // at all if the position is unchanged.
        if (event.type == PointerEventType::Down && s.phase == TouchPhase::Began && (changes.touches[slot] & kPress)) {
            FireFinger(onFingerDown, slot);
        } else if (!s.IsInProgress()) {
            FireFinger(onFingerUp, slot);
        } else if (changes.touches[slot] & kPosition) {
            FireFinger(onFingerMove, slot);
        }
    }
    return slot;
}

void InputSystem::UpdatePointer(bool pressed, Vector2 position, Vector2 step, bool isTouch, ControlChanges& changes) {
    // Position is compared on its own rather than derived from step, because a new touch can place
    // the pointer elsewhere with a zero step: that sets the position bit without the delta bit.
    if (position != _pointer.position) changes.pointer |= kPosition;
    if (step != Vector2(0, 0)) changes.pointer |= kDelta;
    _pointer.position = position;
    _pointer.delta += step;
    _pointer.isTouch = isTouch;
    if (pressed != _pointer.pressed) {
        changes.pointer |= kPress;
        _pointer.pressed = pressed;
        (pressed ? _pointer.pressedThisFrame : _pointer.releasedThisFrame) = true;
    }
}

void InputSystem::FireFinger(Event<EnhancedTouch::Finger&>& event, int slot) {
    EnhancedTouch::Finger& finger = *_fingers[static_cast<size_t>(slot)];
    Runtime::Current().Isolate(nullptr, "finger callback", [&] { event.Invoke(finger); });
}

void InputSystem::SetTouchSimulationEnabled(bool enabled) {
    if (_touchSimulation == enabled) return;
    _touchSimulation = enabled;
    if (enabled) return;
    // The touches the mouse holds end now.
    for (const TouchState& slot : _slots) {
        if (!slot.IsInProgress() || !slot.isMouse) continue;
        ControlChanges changes;
        // The cancel bypasses the queue and the once-per-latch rule. Using the touch's own
        // position makes the step zero, so the press bit is the only touch change reported.
        TouchEvent({PointerEventType::Cancel, slot.pointerId, slot.position, true}, Now(), changes);
        if (changes.Any()) DispatchActions(changes, Now());
    }
}

// An index outside 0 to 9 throws std::out_of_range; a negative one becomes a huge size_t and
// throws too.
EnhancedTouch::Finger& InputSystem::FingerAt(int index) { return *_fingers.at(static_cast<size_t>(index)); }

int InputSystem::ActiveTouchCount() const {
    return static_cast<int>(std::count_if(_slots.begin(), _slots.end(), [](const TouchState& s) { return s.IsActive(); }));
}

void InputSystem::RegisterAction(InputAction& action) {
    // Registering twice has no effect. During a dispatch, an action disabled and enabled again
    // leaves its null entry behind and is appended at the end, past the count being walked. The
    // append may reallocate the vector, which is why the loops use indexes.
    if (std::find(_actions.begin(), _actions.end(), &action) == _actions.end()) _actions.push_back(&action);
}

void InputSystem::UnregisterAction(InputAction& action) {
    auto it = std::find(_actions.begin(), _actions.end(), &action);
    if (it == _actions.end()) return;
    if (_dispatchDepth > 0) {
        *it = nullptr;  // compacted after the dispatch
    } else {
        _actions.erase(it);
    }
}

InputValue InputSystem::ValueOf(const ControlPath& path, int changedSlot) const {
    const TouchState* touch = nullptr;
    const PointerState* pointer = nullptr;
    switch (path.source) {
        case ControlSource::PrimaryTouch:
            touch = &_primary;
            break;
        case ControlSource::TouchSlot:
            if (path.slot >= 0 && path.slot < kMaxTouches) touch = &_slots[static_cast<size_t>(path.slot)];
            break;
        case ControlSource::AnyTouch:
            // Without a changed slot, as in the initial checks, touch* reads the primary touch if
            // there is one and otherwise slot 0.
            touch = changedSlot >= 0 ? &_slots[static_cast<size_t>(changedSlot)] : (_primarySlot >= 0 ? &_primary : &_slots[0]);
            break;
        case ControlSource::Mouse:
            pointer = &_mouse;
            break;
        case ControlSource::Pointer:
            pointer = &_pointer;
            break;
    }
    InputValue value;
    // A slot out of range leaves both pointers null and yields type None, whose magnitude is 0.
    if (!touch && !pointer) return value;
    switch (path.kind) {
        case ControlKind::Press:
            value.type = ValueType::Float;
            value.scalar = (touch ? touch->IsInProgress() : pointer->pressed) ? 1.0f : 0.0f;
            break;
        case ControlKind::Position:
            value.type = ValueType::Vector2;
            value.vector = touch ? touch->position : pointer->position;
            break;
        case ControlKind::Delta:
            value.type = ValueType::Vector2;
            value.vector = touch ? touch->delta : pointer->delta;
            break;
        case ControlKind::Touch:
            value.type = ValueType::Touch;
            if (touch) value.touch = *touch;
            break;
    }
    return value;
}

void InputSystem::DispatchActions(const ControlChanges& changes, double time) {
    ++_dispatchDepth;
    const size_t count = _actions.size();  // actions enabled by a callback join with the next event
    for (size_t i = 0; i < count; ++i) {
        // The entry and the binding count are read again on each pass, since a callback may
        // disable the action, which nulls the entry, or add bindings. An action with several
        // affected bindings is processed once for each.
        for (size_t b = 0; _actions[i] && b < _actions[i]->_bindings.size(); ++b) {
            // This reference is not used after Process, where an added binding could reallocate
            // the vector.
            const InputBinding& binding = _actions[i]->_bindings[b];
            if (binding.control && changes.Affects(*binding.control))
                _actions[i]->Process(b, ValueOf(*binding.control, changes.touchSlot), time);
        }
    }
    // Dispatches can nest, for instance when a callback turns touch simulation off. The inner one
    // brings the depth from 2 to 1 and leaves the nulls; only the outermost compacts, when no loop
    // holds an index any more.
    if (--_dispatchDepth == 0) std::erase(_actions, nullptr);
}

void InputSystem::RunInitialChecks(double time) {
    ++_dispatchDepth;
    const size_t count = _actions.size();
    for (size_t i = 0; i < count; ++i) {
        InputAction* action = _actions[i];
        if (!action || !action->_pendingInitialCheck) continue;
        // Cleared before any callback runs, and also for actions that want no check, so one
        // request is handled once.
        action->_pendingInitialCheck = false;
        if (!action->InitialStateCheck()) continue;
        // Tests the list entry, not the local pointer, which stays non-null after the action is
        // unregistered.
        for (size_t b = 0; _actions[i] && b < action->_bindings.size(); ++b) {
            const InputBinding& binding = action->_bindings[b];
            if (!binding.control) continue;
            const InputValue value = ValueOf(*binding.control, -1);
            // Controls at rest are skipped: a mouse position of (3, 4) has magnitude 5 and is
            // processed, while (0, 0) is not.
            if (value.Magnitude() > 0) action->Process(b, value, time);
        }
    }
    if (--_dispatchDepth == 0) std::erase(_actions, nullptr);
}

}  // namespace Engine
