/*
 * Hands a behaviour's routines, scheduled calls and enabled changes to the current Runtime, naming
 * the behaviour as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

// Needs an attached object, with no check; IsActiveAndEnabled does check and returns false without
// one.
Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return IsEnabledSelf() && _gameObject && _gameObject->ActiveInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the runtime. The flag changes before the call
    // because IsEnabledSelf reads it.
    if (_enabled == enabled) return;
    _enabled = enabled;
    Runtime::Current().OnEnabledChanged(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Runtime::Current().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (handle) Runtime::Current().StopRoutine(handle.id);
}

void Behaviour::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(*this); }

void Behaviour::Invoke(const std::string& key, float delay, std::function<void()> fn) {
    // Shares AddInvoke with InvokeRepeating; the 0 takes the place of the repeat rate.
    Runtime::Current().AddInvoke(*this, key, delay, 0, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& key, float first, float rate, std::function<void()> fn) {
    Runtime::Current().AddInvoke(*this, key, first, rate, std::move(fn));
}

// The key goes by pointer so that null can mean every scheduled call of this behaviour.
void Behaviour::CancelInvoke(const std::string& key) { Runtime::Current().CancelInvokes(*this, &key); }
void Behaviour::CancelInvoke() { Runtime::Current().CancelInvokes(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& key) const { return Runtime::Current().HasInvoke(*this, key); }

}  // namespace Engine
