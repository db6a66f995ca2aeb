#pragma once
// AnimatorController: the data an Animator runs, described in content code:
//
//   auto& c = Resources::Emplace<AnimatorController>("HandController");
//   c.AddParameter("Swinging", AnimatorParameterType::Bool);
//   auto& base = c.AddLayer("Hand");
//   auto& idle = base.AddState("Idle", 1.0f);
//   auto& swing = base.AddState("Swing", 0.6f, true, SwingMotion);
//   idle.AddTransition("Swing", 0.1f).When("Swinging", AnimatorConditionMode::If);
//   swing.AddTransition("Idle", 0.1f).When("Swinging", AnimatorConditionMode::IfNot);
//
// States carry an optional procedural motion, called every animator step with the state's
// normalised time within its clip (wrapped for loops, clamped otherwise) and its effective
// weight (layer weight times cross-fade share). Transitions fire when all their conditions
// hold (and, with an exit time, when the state's normalised time passes it).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Animator;

// Stable 32-bit hash of a name (FNV-1a): parameter ids, state and layer name hashes.
constexpr int AnimatorHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int parameterHash = 0;
    float threshold = 0;
};

struct AnimatorStateTransition {
    std::string destination;
    int destinationHash = 0;
    float duration = 0.25f;  // seconds, or of the source state's length without fixedDuration
    bool fixedDuration = true;
    float offset = 0;  // normalised start time in the destination
    bool hasExitTime = false;
    float exitTime = 0.75f;            // normalised; below 1 on a looping state it is checked every loop
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<AnimatorCondition> conditions;

    AnimatorStateTransition& When(std::string_view parameter, AnimatorConditionMode mode, float threshold = 0);
    AnimatorStateTransition& ExitTime(float normalizedTime);
    AnimatorStateTransition& Duration(float seconds);
    AnimatorStateTransition& Offset(float normalizedTime);
};

// normalizedTime in [0, 1] within the clip; weight in [0, 1].
using AnimatorMotion = std::function<void(Animator& animator, float normalizedTime, float weight)>;

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;  // hash of "Layer.State"
    float length = 1.0f;   // seconds of the clip at speed 1
    bool loop = true;
    float speed = 1.0f;
    // A float parameter that multiplies the speed (empty: none).
    std::string speedParameter;
    int speedParameterHash = 0;
    AnimatorMotion motion;
    std::deque<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(std::string_view destination, float durationSeconds = 0.25f);
    AnimatorState& SpeedParameter(std::string_view parameter);
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;

    // The first state added is the default state.
    AnimatorState& AddState(std::string_view name, float lengthSeconds = 1.0f, bool loop = true, AnimatorMotion motion = {});
    AnimatorStateTransition& AddAnyStateTransition(std::string_view destination, float durationSeconds = 0.25f);
    void SetDefaultState(std::string_view name);
    // -1 when the layer has no state with that short-name or full-path hash.
    int FindState(int hash) const;
};

class AnimatorController : public Object {
public:
    using Object::Object;

    AnimatorControllerParameter& AddParameter(std::string_view name, AnimatorParameterType type);
    AnimatorControllerParameter& AddFloat(std::string_view name, float defaultValue = 0);
    AnimatorControllerParameter& AddInt(std::string_view name, int defaultValue = 0);
    AnimatorControllerParameter& AddBool(std::string_view name, bool defaultValue = false);
    AnimatorControllerParameter& AddTrigger(std::string_view name);
    AnimatorControllerLayer& AddLayer(std::string_view name, float defaultWeight = 1.0f);

    const std::deque<AnimatorControllerParameter>& Parameters() const { return _parameters; }
    const std::deque<AnimatorControllerLayer>& Layers() const { return _layers; }
    AnimatorControllerLayer& Layer(int index) { return _layers.at(static_cast<size_t>(index)); }

private:
    std::deque<AnimatorControllerParameter> _parameters;
    std::deque<AnimatorControllerLayer> _layers;
};

}  // namespace Engine
