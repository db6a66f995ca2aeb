#pragma once
// Animator: runs an AnimatorController: parameters, weighted layers, one current state per
// layer with cross-fades, and the states' procedural motions.
//
// It steps in its own Update, ordered after ordinary behaviours (their parameter changes of
// the frame take effect in the same frame), with the scaled frame time times `speed`.
// Play and CrossFade switch at once. A trigger stays set until a transition consumes it or
// ResetTrigger clears it. Disabling and enabling the animator restarts every layer from its
// default state (parameters and layer weights stay); Rebind also resets those.
// Unknown parameters, layers and states are warned about (once per name) and ignored.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    // Seconds of clip played divided by the clip length: 2.5 is half-way through a loop's third pass.
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const {
        const int hash = AnimatorHash(name);
        return hash == shortNameHash || hash == fullPathHash;
    }
};

class Animator : public Behaviour {
public:
    static constexpr int kExecutionOrder = 10000;
    // Stands for "no time given" in Play and CrossFade.
    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }
    int ExecutionOrder() const override { return kExecutionOrder; }

    AnimatorController* Controller() const { return _controller.Get(); }
    // Binds the controller and rebinds (parameters, weights and states to their defaults).
    void SetController(AnimatorController* controller);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // --- parameters, by name or by StringToHash id ---
    void SetBool(std::string_view name, bool value) { SetParam(StringToHash(name), AnimatorParameterType::Bool, 0, 0, value, name); }
    void SetBool(int id, bool value) { SetParam(id, AnimatorParameterType::Bool, 0, 0, value, {}); }
    bool GetBool(std::string_view name) const { return GetParam(StringToHash(name), AnimatorParameterType::Bool, name).b; }
    bool GetBool(int id) const { return GetParam(id, AnimatorParameterType::Bool, {}).b; }
    void SetFloat(std::string_view name, float value) { SetParam(StringToHash(name), AnimatorParameterType::Float, value, 0, false, name); }
    void SetFloat(int id, float value) { SetParam(id, AnimatorParameterType::Float, value, 0, false, {}); }
    float GetFloat(std::string_view name) const { return GetParam(StringToHash(name), AnimatorParameterType::Float, name).f; }
    float GetFloat(int id) const { return GetParam(id, AnimatorParameterType::Float, {}).f; }
    void SetInteger(std::string_view name, int value) { SetParam(StringToHash(name), AnimatorParameterType::Int, 0, value, false, name); }
    void SetInteger(int id, int value) { SetParam(id, AnimatorParameterType::Int, 0, value, false, {}); }
    int GetInteger(std::string_view name) const { return GetParam(StringToHash(name), AnimatorParameterType::Int, name).i; }
    int GetInteger(int id) const { return GetParam(id, AnimatorParameterType::Int, {}).i; }
    void SetTrigger(std::string_view name) { SetParam(StringToHash(name), AnimatorParameterType::Trigger, 0, 0, true, name); }
    void SetTrigger(int id) { SetParam(id, AnimatorParameterType::Trigger, 0, 0, true, {}); }
    void ResetTrigger(std::string_view name) { SetParam(StringToHash(name), AnimatorParameterType::Trigger, 0, 0, false, name); }
    void ResetTrigger(int id) { SetParam(id, AnimatorParameterType::Trigger, 0, 0, false, {}); }
    // Whether a trigger is set and waiting to be consumed.
    bool IsTriggerSet(std::string_view name) const { return GetParam(StringToHash(name), AnimatorParameterType::Trigger, name).b; }
    bool HasParameter(int id) const { return FindParameter(id) != nullptr; }
    int ParameterCount() const { return static_cast<int>(_parameters.size()); }

    // --- layers ---
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view name) const;
    const std::string& GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // --- states ---
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into (zeros when not in a transition).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Empty when the layer does not exist.
    const std::string& GetCurrentStateName(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Jumps to the state. layer -1: the first layer that has it. normalizedTime kNoTime (or
    // any non-finite value): keep the time if the state is already current, otherwise start at 0.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kNoTime) {
        DoPlay(StringToHash(state), layer, normalizedTime, state);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = kNoTime) { DoPlay(stateHash, layer, normalizedTime, {}); }
    // Fades into the state over `normalizedDuration` times the current state's length;
    // the destination starts at `normalizedTimeOffset` (0 when kNoTime). A duration that is
    // not a positive finite number switches at once.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = kNoTime) {
        DoCrossFade(StringToHash(state), normalizedDuration, false, layer, normalizedTimeOffset, state);
    }
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedTimeOffset = kNoTime) {
        DoCrossFade(stateHash, normalizedDuration, false, layer, normalizedTimeOffset, {});
    }
    // The same with the duration and offset in seconds.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float fixedTimeOffset = 0) {
        DoCrossFade(StringToHash(state), seconds, true, layer, fixedTimeOffset, state);
    }
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float fixedTimeOffset = 0) {
        DoCrossFade(stateHash, seconds, true, layer, fixedTimeOffset, {});
    }

    // Parameters, layer weights and states back to the controller's defaults.
    void Rebind();
    // Advances every layer by `deltaTime` seconds (Update calls this with the frame time).
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Parameter {
        int hash;
        AnimatorParameterType type;
        float f;
        int i;
        bool b;
    };
    struct LayerState {
        float weight = 1;
        int current = -1;
        float time = 0;  // seconds of clip into the current state
        int next = -1;
        float nextTime = 0;
        float fadeElapsed = 0;
        float fadeDuration = 0;
    };

    const Parameter* FindParameter(int id) const;
    // The parameter when it exists with a compatible type; warns otherwise (naming it when
    // the call came by name).
    const Parameter* Checked(int id, AnimatorParameterType type, std::string_view name) const;
    void SetParam(int id, AnimatorParameterType type, float f, int i, bool b, std::string_view name);
    // Zeros for a missing parameter.
    Parameter GetParam(int id, AnimatorParameterType type, std::string_view name) const;
    // True the first time for `key`: each problem is reported once per animator.
    bool FirstWarning(int key) const;
    void Warn(const std::string& message) const;
    void ResetStates();
    void EnsureBound();
    bool ResolveLayer(int stateHash, int& layer, int& state, std::string_view name) const;
    void DoPlay(int stateHash, int layer, float normalizedTime, std::string_view name);
    void DoCrossFade(int stateHash, float duration, bool fixedTime, int layer, float offset, std::string_view name);
    void StartFade(int layer, int state, float seconds, float destinationTime);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, float before, float after) const;
    void Consume(const AnimatorStateTransition& t);
    const AnimatorState& StateAt(int layer, int state) const;
    float StateSpeed(const AnimatorState& s) const;
    AnimatorStateInfo InfoFor(int layer, int state, float time) const;

    Ref<AnimatorController> _controller;
    std::vector<Parameter> _parameters;
    std::vector<LayerState> _layers;
    mutable std::vector<int> _warned;
    float _speed = 1;
    bool _wasDisabled = false;
};

}  // namespace Engine
