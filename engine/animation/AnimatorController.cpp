/*
 * Builds the description that an Animator runs: parameters, layers, states and the transitions
 * between them. Names are hashed as they are added, because the Animator matches by hash while
 * playing. The adding calls return the new element for further set-up, and the transition setters
 * return the transition itself so they can be chained.
 */
#include "engine/animation/AnimatorController.h"

#include <stdexcept>

namespace Engine {

// The parameter is not looked up here, so it may be added later; until it exists the condition
// fails and holds the transition back.
AnimatorStateTransition& AnimatorStateTransition::When(std::string_view parameter, AnimatorConditionMode mode, float threshold) {
    conditions.push_back({mode, std::string(parameter), AnimatorHash(parameter), threshold});
    return *this;
}

// Measured in clip lengths of the state being left: 0.75 on a 2 second clip means 1.5 seconds.
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

// Sets the flag as well, since without it the Animator would multiply the number by the current
// state's length.
AnimatorStateTransition& AnimatorStateTransition::Duration(float seconds) {
    duration = seconds;
    fixedDuration = true;
    return *this;
}

// A share of the destination's length: 0.5 starts a 4 second state at 2 seconds.
AnimatorStateTransition& AnimatorStateTransition::Offset(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}

// The destination is stored by name and resolved when the transition is tried, so states can refer
// to each other whatever order they are added in.
AnimatorStateTransition& AnimatorState::AddTransition(std::string_view destination, float durationSeconds) {
    AnimatorStateTransition& t = transitions.emplace_back();
    t.destination = destination;
    t.destinationHash = AnimatorHash(destination);
    t.duration = durationSeconds;
    return t;
}

AnimatorState& AnimatorState::SpeedParameter(std::string_view parameter) {
    speedParameter = parameter;
    // An empty name maps to 0, the value the Animator reads as "no speed parameter".
    speedParameterHash = parameter.empty() ? 0 : AnimatorHash(parameter);
    return *this;
}

AnimatorState& AnimatorControllerLayer::AddState(std::string_view stateName, float lengthSeconds, bool loop, AnimatorMotion motion) {
    // Look-ups return the first match, so a second state with the same hash could not be reached.
    if (FindState(AnimatorHash(stateName)) >= 0)
        throw std::invalid_argument("Animator layer '" + name + "' already has a state named '" + std::string(stateName) + "'.");
    AnimatorState& s = states.emplace_back();
    s.name = stateName;
    s.nameHash = AnimatorHash(stateName);
    // Uses the layer's name at this moment: state "Idle" on layer "Base" also answers to
    // "Base.Idle".
    s.fullPathHash = AnimatorHash(name + "." + std::string(stateName));
    s.length = lengthSeconds;
    s.loop = loop;
    s.motion = std::move(motion);
    return s;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string_view destination, float durationSeconds) {
    AnimatorStateTransition& t = anyStateTransitions.emplace_back();
    t.destination = destination;
    t.destinationHash = AnimatorHash(destination);
    t.duration = durationSeconds;
    return t;
}

// The state must have been added already; an unknown name throws and leaves the default unchanged.
void AnimatorControllerLayer::SetDefaultState(std::string_view stateName) {
    const int index = FindState(AnimatorHash(stateName));
    if (index < 0) throw std::invalid_argument("Animator layer '" + name + "' has no state named '" + std::string(stateName) + "'.");
    defaultState = index;
}

// Accepts the short or the full path hash; -1 means no match.
int AnimatorControllerLayer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type) {
    const int hash = AnimatorHash(name);
    for (auto& p : _parameters)
        if (p.nameHash == hash)
            throw std::invalid_argument("Animator controller '" + Name() + "' already has a parameter named '" + std::string(name) + "'.");
    AnimatorControllerParameter& p = _parameters.emplace_back();
    p.name = name;
    p.nameHash = hash;
    p.type = type;
    return p;
}

AnimatorControllerParameter& AnimatorController::AddFloat(std::string_view name, float defaultValue) {
    auto& p = AddParameter(name, AnimatorParameterType::Float);
    p.defaultFloat = defaultValue;
    return p;
}

AnimatorControllerParameter& AnimatorController::AddInt(std::string_view name, int defaultValue) {
    auto& p = AddParameter(name, AnimatorParameterType::Int);
    p.defaultInt = defaultValue;
    return p;
}

AnimatorControllerParameter& AnimatorController::AddBool(std::string_view name, bool defaultValue) {
    auto& p = AddParameter(name, AnimatorParameterType::Bool);
    p.defaultBool = defaultValue;
    return p;
}

AnimatorControllerParameter& AnimatorController::AddTrigger(std::string_view name) {
    return AddParameter(name, AnimatorParameterType::Trigger);
}

// Names are not checked for duplicates; the Animator's GetLayerIndex returns the first layer of a
// given name.
AnimatorControllerLayer& AnimatorController::AddLayer(std::string_view name, float defaultWeight) {
    AnimatorControllerLayer& layer = _layers.emplace_back();
    layer.name = name;
    layer.defaultWeight = defaultWeight;
    return layer;
}

}  // namespace Engine
