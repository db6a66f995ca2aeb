/*
 * Plays a controller's states on weighted layers: the controller is read as a shared description,
 * while parameter values, weights, clocks and fades live in this object. Parameter access and
 * state changes bind lazily through EnsureBound, then look things up by hash. Cross-fades and
 * fired transitions both end in StartFade, whereas DoPlay replaces the state directly. Step first
 * moves the clocks and tests the transitions of all layers, then runs the motions in a second pass
 * with weights taken from the fade.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// Name getters return a reference, so their "nothing found" result needs an object that outlives
// the call.
const std::string kEmpty;

// Time in clip lengths: 3 seconds into a 2 second clip gives 1.5. The lower bound on the length
// avoids a division by zero.
float Normalized(const AnimatorState& s, float time) { return time / std::max(s.length, 1e-6f); }

// The point within the clip a motion samples: wrapped for loops, clamped otherwise.
float ClipPoint(const AnimatorState& s, float time) {
    const float n = Normalized(s, time);
    // Subtracting the floor also wraps times below zero, so a loop played backwards works: 2.5
    // gives 0.5 and -0.25 gives 0.75.
    return s.loop ? n - std::floor(n) : std::clamp(n, 0.0f, 1.0f);
}

}  // namespace

void Animator::SetController(AnimatorController* controller) {
    _controller = controller;
    Rebind();
}

// Clears first, so that without a controller both lists end up empty and LayerCount is 0. Values
// set since the last bind, layer weights included, are lost.
void Animator::Rebind() {
    _parameters.clear();
    _layers.clear();
    AnimatorController* controller = _controller.Get();
    if (!controller) return;
    for (const auto& p : controller->Parameters()) _parameters.push_back({p.nameHash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    _layers.resize(controller->Layers().size());
    for (size_t i = 0; i < _layers.size(); ++i) _layers[i].weight = controller->Layers()[i].defaultWeight;
    ResetStates();
}

void Animator::ResetStates() {
    AnimatorController* controller = _controller.Get();
    if (!controller) return;
    for (size_t i = 0; i < _layers.size(); ++i) {
        const auto& desc = controller->Layers()[i];
        LayerState& l = _layers[i];
        // -1 marks a layer without states, which Step skips; otherwise a default index out of
        // range is pulled to the nearest existing state.
        l.current = desc.states.empty() ? -1 : std::clamp(desc.defaultState, 0, static_cast<int>(desc.states.size()) - 1);
        l.time = 0;
        l.next = -1;
        l.fadeElapsed = l.fadeDuration = 0;
    }
}

// Called ahead of work that indexes _layers or _parameters, because the controller may have gone
// or grown since the last call. Only the counts are compared, so adding a state to a bound layer
// does not restart it.
void Animator::EnsureBound() {
    AnimatorController* controller = _controller.Get();
    if (!controller) {
        // With the controller gone, stale layers would lead StateAt to read through a null
        // reference; emptying them makes the range checks fail instead.
        if (!_layers.empty() || !_parameters.empty()) {
            _layers.clear();
            _parameters.clear();
        }
        return;
    }
    // The controller grew after it was bound (content still building it): start over.
    if (_layers.size() != controller->Layers().size() || _parameters.size() != controller->Parameters().size()) Rebind();
}

bool Animator::FirstWarning(int key) const {
    if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return false;
    _warned.push_back(key);
    return true;
}

void Animator::Warn(const std::string& message) const { LogWarning("Animator on '" + GetGameObject().Name() + "': " + message); }

// ---------------------------------------------------------------------------------------
// Parameters

const Animator::Parameter* Animator::FindParameter(int id) const {
    for (const Parameter& p : _parameters)
        if (p.hash == id) return &p;
    return nullptr;
}

namespace {
// Bool and Trigger both keep their value in the field b, so either kind of call may address either
// kind of parameter. Float and Int are not interchangeable.
bool Compatible(AnimatorParameterType have, AnimatorParameterType want) {
    const auto boolish = [](AnimatorParameterType t) { return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger; };
    return have == want || (boolish(have) && boolish(want));
}
}  // namespace

const Animator::Parameter* Animator::Checked(int id, AnimatorParameterType type, std::string_view name) const {
    // Binding is lazy, so even a const getter may have to fill the lists before it can look
    // anything up.
    const_cast<Animator*>(this)->EnsureBound();
    const Parameter* p = FindParameter(id);
    if (p && Compatible(p->type, type)) return p;
    if (FirstWarning(id)) {
        const std::string label = name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
        Warn("parameter " + label + (p ? " is of another type." : " does not exist."));
    }
    return nullptr;
}

// The caller passes all three value slots and the type picks the one that is stored. A missing or
// mismatched parameter has been warned about by Checked and changes nothing.
void Animator::SetParam(int id, AnimatorParameterType type, float f, int i, bool b, std::string_view name) {
    auto* p = const_cast<Parameter*>(Checked(id, type, name));
    if (!p) return;
    switch (type) {
        case AnimatorParameterType::Float:
            p->f = f;
            break;
        case AnimatorParameterType::Int:
            p->i = i;
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            p->b = b;
            break;
    }
}

Animator::Parameter Animator::GetParam(int id, AnimatorParameterType type, std::string_view name) const {
    const Parameter* p = Checked(id, type, name);
    // Returns a copy, with every value zero or false when the check failed, so getters need no
    // error path of their own.
    return p ? *p : Parameter{id, type, 0.0f, 0, false};
}

// ---------------------------------------------------------------------------------------
// Layers

int Animator::GetLayerIndex(std::string_view name) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (AnimatorController* controller = _controller.Get())
        for (size_t i = 0; i < controller->Layers().size(); ++i)
            if (controller->Layers()[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::GetLayerName(int layer) const {
    AnimatorController* controller = _controller.Get();
    if (!controller || layer < 0 || layer >= static_cast<int>(controller->Layers().size())) return kEmpty;
    return controller->Layers()[static_cast<size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return _layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Bind before writing: a bind that came later would overwrite the new weight with the
    // controller's default.
    EnsureBound();
    if (layer < 0 || layer >= LayerCount()) {
        if (FirstWarning(static_cast<int>(0x4C000000u) ^ layer)) Warn("layer " + std::to_string(layer) + " does not exist.");
        return;
    }
    // The weight is stored as given, without clamping; Step runs no motions for a layer whose
    // weight is zero or below.
    _layers[static_cast<size_t>(layer)].weight = weight;
}

// ---------------------------------------------------------------------------------------
// States

const AnimatorState& Animator::StateAt(int layer, int state) const {
    // Does no checking of its own: callers must hold a live controller and indices already known
    // to be in range.
    return _controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

float Animator::StateSpeed(const AnimatorState& s) const {
    float speed = s.speed;
    // A hash of 0 means no speed parameter. A missing or non-float one leaves the state's own
    // speed alone; a state speed of 2 with a parameter of 0.5 plays at 1.
    if (s.speedParameterHash != 0)
        if (const Parameter* p = FindParameter(s.speedParameterHash); p && p->type == AnimatorParameterType::Float) speed *= p->f;
    return speed;
}

AnimatorStateInfo Animator::InfoFor(int layer, int state, float time) const {
    // Covers both a layer without states and the absent destination when no fade is running.
    if (state < 0) return {};
    const AnimatorState& s = StateAt(layer, state);
    return {s.nameHash, s.fullPathHash, Normalized(s, time), s.length, StateSpeed(s), s.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerState& l = _layers[static_cast<size_t>(layer)];
    return InfoFor(layer, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerState& l = _layers[static_cast<size_t>(layer)];
    return InfoFor(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    // Does not bind, so before the first bind there are no layers and the answer is false.
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<size_t>(layer)].next >= 0;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (layer < 0 || layer >= LayerCount() || _layers[static_cast<size_t>(layer)].current < 0) return kEmpty;
    return StateAt(layer, _layers[static_cast<size_t>(layer)].current).name;
}

bool Animator::HasState(int layer, int stateHash) const {
    AnimatorController* controller = _controller.Get();
    if (!controller || layer < 0 || layer >= static_cast<int>(controller->Layers().size())) return false;
    return controller->Layers()[static_cast<size_t>(layer)].FindState(stateHash) >= 0;
}

// layer is both input and output: a negative value searches all layers in order and is replaced by
// the one that matched. A given layer is the only one searched, and an index past the end runs no
// iteration and ends in the warning.
bool Animator::ResolveLayer(int stateHash, int& layer, int& state, std::string_view name) const {
    AnimatorController* controller = _controller.Get();
    if (!controller) return false;
    const int count = static_cast<int>(controller->Layers().size());
    for (int i = layer < 0 ? 0 : layer; i < (layer < 0 ? count : std::min(layer + 1, count)); ++i) {
        const int found = controller->Layers()[static_cast<size_t>(i)].FindState(stateHash);
        if (found >= 0) {
            layer = i;
            state = found;
            return true;
        }
    }
    if (FirstWarning(stateHash)) {
        const std::string label = name.empty() ? "with hash " + std::to_string(stateHash) : "'" + std::string(name) + "'";
        Warn("state " + label + " could not be found" + (layer >= 0 ? " on layer " + std::to_string(layer) : "") + ".");
    }
    return false;
}

void Animator::DoPlay(int stateHash, int layer, float normalizedTime, std::string_view name) {
    EnsureBound();
    int state = -1;
    if (!ResolveLayer(stateHash, layer, state, name)) return;
    LayerState& l = _layers[static_cast<size_t>(layer)];
    const AnimatorState& s = StateAt(layer, state);
    // Without a usable time, replaying the current state lets it run on, but only if it is not
    // fading out; during a fade it restarts at 0.
    if (!std::isfinite(normalizedTime))
        l.time = l.current == state && l.next < 0 ? l.time : 0.0f;
    else
        l.time = normalizedTime * s.length;
    l.current = state;
    // Dropping the destination cancels a fade in progress, so the jump is complete at once.
    l.next = -1;
}

// Normalized values are turned into seconds with two different lengths: the duration uses the
// current state's, the offset the destination's. Fading from a 2 second state to a 4 second one
// with duration 0.25 and offset 0.5 takes 0.5 seconds and starts the destination at 2 seconds.
void Animator::DoCrossFade(int stateHash, float duration, bool fixedTime, int layer, float offset, std::string_view name) {
    EnsureBound();
    int state = -1;
    if (!ResolveLayer(stateHash, layer, state, name)) return;
    if (fixedTime) {
        StartFade(layer, state, duration, offset);
        return;
    }
    const LayerState& l = _layers[static_cast<size_t>(layer)];
    const float sourceLength = l.current >= 0 ? StateAt(layer, l.current).length : 0.0f;
    const bool noOffset = !std::isfinite(offset);
    StartFade(layer, state, duration * sourceLength, noOffset ? 0.0f : offset * StateAt(layer, state).length);
}

void Animator::StartFade(int layer, int state, float seconds, float destinationTime) {
    LayerState& l = _layers[static_cast<size_t>(layer)];
    // A fade that could never end (NaN or infinite) switches at once, and a time that is no
    // time starts the state at its beginning.
    if (!std::isfinite(destinationTime)) destinationTime = 0;
    // Also switches at once when the layer has no state to fade from. Writing !(seconds > 0)
    // instead of seconds <= 0 catches NaN, for which both comparisons are false.
    if (l.current < 0 || !(seconds > 0) || !std::isfinite(seconds)) {
        l.current = state;
        l.time = destinationTime;
        l.next = -1;
        return;
    }
    // Interrupting a fade: the state with the larger share becomes the source.
    if (l.next >= 0 && l.fadeElapsed * 2 >= l.fadeDuration) {
        // With 0.3 of 0.5 seconds elapsed, 0.6 >= 0.5 makes the old destination the source,
        // keeping its clock. Before half-way the old source stays and the unfinished destination
        // is dropped.
        l.current = l.next;
        l.time = l.nextTime;
    }
    l.next = state;
    l.nextTime = destinationTime;
    l.fadeElapsed = 0;
    l.fadeDuration = seconds;
}

// ---------------------------------------------------------------------------------------
// Stepping

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // All conditions must hold, so an empty list passes; a condition on an unknown parameter
    // blocks the transition.
    for (const AnimatorCondition& c : t.conditions) {
        const Parameter* p = FindParameter(c.parameterHash);
        if (!p) return false;
        const float value = p->type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// before and after are the normalized times around this step. For a loop with exit time 0.75, a
// step from 1.7 to 1.8 takes the floor from 0 to 1 and fires, while 1.8 to 1.9 does not. Clips
// that do not loop, and exit times of 1 or more, hold on every step once the point is passed.
bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, float before, float after) const {
    if (s.loop && t.exitTime < 1.0f) return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);  // once per loop
    return after >= t.exitTime;
}

// Clears just the triggers named by the fired transition; plain bools keep their value although
// they share the field.
void Animator::Consume(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        for (Parameter& p : _parameters)
            if (p.hash == c.parameterHash && p.type == AnimatorParameterType::Trigger) p.b = false;
}

void Animator::Step(float deltaTime) {
    EnsureBound();
    AnimatorController* controller = _controller.Get();
    if (!controller) return;
    for (size_t li = 0; li < _layers.size(); ++li) {
        const auto& desc = controller->Layers()[li];
        LayerState& l = _layers[li];
        if (l.current < 0) continue;
        const AnimatorState& current = desc.states[static_cast<size_t>(l.current)];
        // Taken on both sides of the advance so that ExitTimeReached can tell whether this step
        // crossed the exit point.
        const float before = Normalized(current, l.time);
        l.time += deltaTime * StateSpeed(current);
        const float after = Normalized(current, l.time);
        if (l.next >= 0) {
            l.nextTime += deltaTime * StateSpeed(desc.states[static_cast<size_t>(l.next)]);
            // The fade runs on the step's own time, not scaled by state speeds, and the absolute
            // value lets it finish when the animator plays backwards.
            l.fadeElapsed += std::abs(deltaTime);
            if (l.fadeElapsed >= l.fadeDuration) {
                l.current = l.next;
                l.time = l.nextTime;
                l.next = -1;
            }
            // Transitions are not tested while a fade runs, nor in the step that completes it.
            continue;
        }
        auto tryFire = [&](const AnimatorStateTransition& t, bool anyState) {
            const int destination = desc.FindState(t.destinationHash);
            // A destination that this layer does not have makes the transition inert rather than
            // an error.
            if (destination < 0) return false;
            if (anyState && destination == l.current && !t.canTransitionToSelf) return false;
            if (!ConditionsHold(t)) return false;
            if (t.hasExitTime && !ExitTimeReached(t, current, before, after)) return false;
            // Comes after every check, so a trigger still waiting for the exit time stays set for
            // a later step.
            Consume(t);
            const AnimatorState& target = desc.states[static_cast<size_t>(destination)];
            // StartFade wants seconds: a fixed duration already is, any other is a share of the
            // current state's length.
            StartFade(static_cast<int>(li), destination, t.fixedDuration ? t.duration : t.duration * current.length,
                      t.offset * target.length);
            return true;
        };
        bool fired = false;
        // Any-state transitions take precedence over the state's own, and within each list the
        // first that fires wins, so order matters and a layer starts at most one transition per
        // step.
        for (const auto& t : desc.anyStateTransitions)
            if ((fired = tryFire(t, true))) break;
        if (!fired)
            for (const auto& t : current.transitions)
                if (tryFire(t, false)) break;
    }
    // Motions run after every layer moved; they may change the animator, so re-check as we go.
    for (size_t li = 0; li < _layers.size() && _controller.Get() == controller; ++li) {
        // A copy, since a motion may play another state or rebind, which could change or free the
        // element while it is still being read.
        const LayerState l = _layers[li];
        if (l.current < 0 || l.weight <= 0) continue;
        const auto& desc = controller->Layers()[li];
        // The destination's part of the weight: 0.1 of 0.4 seconds gives 0.25, so with layer
        // weight 1 the source motion gets 0.75 and the destination 0.25.
        const float share = l.next >= 0 ? std::clamp(l.fadeElapsed / std::max(l.fadeDuration, 1e-6f), 0.0f, 1.0f) : 0.0f;
        const AnimatorState& current = desc.states[static_cast<size_t>(l.current)];
        if (current.motion && share < 1) current.motion(*this, ClipPoint(current, l.time), l.weight * (1 - share));
        if (l.next >= 0 && share > 0) {
            const AnimatorState& next = desc.states[static_cast<size_t>(l.next)];
            if (next.motion) next.motion(*this, ClipPoint(next, l.nextTime), l.weight * share);
        }
    }
}

void Animator::OnEnable() {
    // The first enable skips the reset, so a state chosen by Play beforehand is kept.
    if (_wasDisabled) ResetStates();
    _wasDisabled = false;
}

void Animator::OnDisable() { _wasDisabled = true; }

void Animator::Update() { Step(Time::DeltaTime() * _speed); }

}  // namespace Engine
