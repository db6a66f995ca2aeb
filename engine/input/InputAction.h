#pragma once
// Input actions: named, typed inputs bound to controls by path, grouped in maps, loaded
// from a JSON text asset of maps, each with its actions and their bindings:
//
//   {"maps":[{"name":"Touch",
//             "actions":[{"name":"TouchPress","type":"Button","expectedControlType":"Button"}],
//             "bindings":[{"path":"<Touchscreen>/primaryTouch/press","action":"TouchPress",
//                          "interactions":"Press(behavior=2)"}]}]}
//
// An enabled action follows its bound controls at the input latch of each frame, event by
// event, and reports started / performed / canceled:
//   Button       press: started, performed; release: canceled
//   Value        first non-zero value: started, performed; changes: performed; zero: canceled
//   PassThrough  every change: performed
// A Press interaction replaces that: behavior 0 (press only) press: started, performed;
// release: canceled. Behavior 1 (release only) press: started; release: performed, canceled.
// Behavior 2 (press and release) press: started, performed; release: performed, canceled.
// Disabling an action in progress cancels it. Times are the unscaled clock of the latch.
// Callbacks may add bindings and enable or disable actions while an event is being delivered.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/InputControls.h"

namespace Engine {

class InputAction;
class InputActionMap;
class InputActionAsset;
class InputSystem;

// Raised by InputActionAsset::FromJson; the message says what and where.
class InputActionAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };
enum class PressBehavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };

struct InputBinding {
    std::string path;
    std::string interactions;  // as written, e.g. "Press(behavior=2)"
    std::string actionName;
    std::string name, id, groups, processors;
    // Resolved at load: the control, and the press interaction if one is given.
    std::optional<ControlPath> control;
    bool hasPress = false;
    PressBehavior pressBehavior = PressBehavior::PressOnly;
    float pressPoint = 0.5f;
};

class InputAction {
public:
    class CallbackContext {
    public:
        CallbackContext(InputAction& action, const InputBinding* binding, const InputValue& value, InputActionPhase phase, double time,
                        double startTime)
            : _action(&action), _binding(binding), _value(&value), _phase(phase), _time(time), _startTime(startTime) {}

        InputAction& Action() const { return *_action; }
        InputActionPhase Phase() const { return _phase; }
        bool Started() const { return _phase == InputActionPhase::Started; }
        bool Performed() const { return _phase == InputActionPhase::Performed; }
        bool Canceled() const { return _phase == InputActionPhase::Canceled; }
        double Time() const { return _time; }
        double StartTime() const { return _startTime; }
        double Duration() const { return _time - _startTime; }
        // The binding's path ("" when the callback came from disabling the action).
        std::string_view ControlPath() const { return _binding ? std::string_view(_binding->path) : std::string_view(); }
        std::string_view Interaction() const { return _binding && _binding->hasPress ? "Press" : ""; }

        // float from a button, Vector2 from a position or delta, TouchState from a touch;
        // another type throws std::invalid_argument.
        template <class T>
        T ReadValue() const;
        bool ReadValueAsButton() const;
        float ValueMagnitude() const { return _value->Magnitude(); }

    private:
        InputAction* _action;
        const InputBinding* _binding;
        const InputValue* _value;
        InputActionPhase _phase;
        double _time;
        double _startTime;
    };

    using Callback = Event<const CallbackContext&>;
    Callback started;
    Callback performed;
    Callback canceled;

    InputAction(InputActionMap& map, std::string name, InputActionType type);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    // "Map/Action".
    std::string FullName() const;
    InputActionType Type() const { return _type; }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    void SetExpectedControlType(std::string type) { _expectedControlType = std::move(type); }
    bool InitialStateCheck() const { return _initialStateCheck || _type == InputActionType::Value; }
    void SetInitialStateCheck(bool check) { _initialStateCheck = check; }
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    InputActionMap& ActionMap() const { return *_map; }

    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    // Throws InputActionAssetError for an unsupported interaction.
    InputBinding& AddBinding(std::string path, std::string interactions = "");

    // Enabled actions follow their controls from the next input latch on.
    void Enable();
    void Disable();
    bool Enabled() const { return _system != nullptr; }
    InputActionPhase Phase() const { return _system ? _phase : InputActionPhase::Disabled; }
    bool IsInProgress() const { return _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed; }

    // Time of the last callback and of the last start.
    double Time() const { return _time; }
    double StartTime() const { return _startTime; }
    // The current value of the control that drove the action last (or of the first bound one).
    template <class T>
    T ReadValue() const;
    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;

private:
    friend class InputSystem;
    struct BindingState {
        bool actuated = false;           // at or past the press point
        bool waitingForRelease = false;  // press interaction
    };

    // Called by the input system for one changed control.
    void Process(size_t bindingIndex, const InputValue& value, double time);
    void Fire(InputActionPhase phase, const InputBinding* binding, const InputValue& value, double time);
    void OnSystemGone();
    InputValue CurrentValue() const;

    InputActionMap* _map;
    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    bool _initialStateCheck = false;
    std::vector<InputBinding> _bindings;
    std::vector<BindingState> _bindingStates;

    InputSystem* _system = nullptr;  // set while enabled
    bool _pendingInitialCheck = false;
    InputActionPhase _phase = InputActionPhase::Waiting;
    int _lastBinding = -1;
    double _time = 0;
    double _startTime = 0;
    int64_t _pressedFrame = -1;
    int64_t _releasedFrame = -1;
    int64_t _performedFrame = -1;
};

template <>
float InputAction::CallbackContext::ReadValue<float>() const;
template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const;
template <>
TouchState InputAction::CallbackContext::ReadValue<TouchState>() const;
template <>
float InputAction::ReadValue<float>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;
template <>
TouchState InputAction::ReadValue<TouchState>() const;

class InputActionMap {
public:
    // Every callback of the map's actions, after the action's own listeners.
    InputAction::Callback actionTriggered;

    InputActionMap(InputActionAsset* asset, std::string name);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    InputActionAsset* Asset() const { return _asset; }
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    InputAction& AddAction(std::string name, InputActionType type = InputActionType::Value);
    // By name, without regard to case; nullptr when absent.
    InputAction* FindAction(std::string_view name) const;

    void Enable();
    void Disable();
    // True when any of its actions is enabled.
    bool Enabled() const;

private:
    InputActionAsset* _asset;
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

class InputActionAsset : public Object {
public:
    // Throws InputActionAssetError for text that is not JSON, has no "maps" list, lacks a
    // name, names an unknown action type or interaction, or binds to an unknown action.
    // Bindings to paths with no supported control are kept, logged once, and never fire.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);

    InputActionAsset() = default;
    ~InputActionAsset() override;

    const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return _maps; }
    InputActionMap& AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action", or "Action" for the first action of that name in any map.
    InputAction* FindAction(std::string_view nameOrPath) const;
    // The index of the first binding with this path (case-insensitive) in `action`'s list,
    // searching every action in map order; -1 and a null action when none.
    int FindBinding(std::string_view path, InputAction*& action) const;

    void Enable();
    void Disable();
    bool Enabled() const;

private:
    std::vector<std::unique_ptr<InputActionMap>> _maps;
};

}  // namespace Engine
