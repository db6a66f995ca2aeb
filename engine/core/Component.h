#pragma once
// Component: a piece of behaviour or data attached to a GameObject.
// Behaviour: a component with an enabled flag, routines and scheduled calls; game code
// derives from it and overrides only the callbacks it needs.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
class Component;
namespace detail {
struct RoutineEntry;
struct InvokeEntry;
}  // namespace detail

// The per-frame callbacks a component type overrides: the frame passes visit a component
// only for the callbacks it has (Start is called only when overridden, though every
// component still starts before its first update).
enum CallbackBits : uint8_t {
    kCallbackStart = 1,
    kCallbackFixedUpdate = 2,
    kCallbackUpdate = 4,
    kCallbackLateUpdate = 8,
    kAllCallbacks = 15,
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    // Lower runs first in every callback list; ties keep creation order.
    virtual int ExecutionOrder() const { return 0; }
    // True when the component takes part in callbacks (Behaviour: its enabled flag).
    virtual bool IsEnabledSelf() const { return true; }
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle callbacks, called by the engine (see Runtime for the order).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // Engine bookkeeping (read-only for game code).
    bool HasAwoken() const { return _awoken; }
    bool HasStarted() const { return _started; }
    uint64_t CreationSequence() const { return _creationSeq; }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* _gameObject = nullptr;
    uint64_t _creationSeq = 0;
    int64_t _startEligibleFrame = 0;            // Start waits until this frame's Start step
    detail::RoutineEntry* _routines = nullptr;  // its running routines, linked through their entries
    detail::InvokeEntry* _invokes = nullptr;    // its scheduled calls, linked likewise
    int _order = 0;
    uint8_t _callbacks = kAllCallbacks;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _registered = false;
    bool _destroyQueued = false;
    bool _dying = false;  // its own OnDisable/OnDestroy of destruction are running: never enabled again
    bool _dead = false;   // destroyed: no pass calls it, though its memory lasts until the lists are compacted
};

// Handle for one scheduled call (Invoke/InvokeRepeating) or routine.
class Behaviour : public Component {
public:
    bool IsEnabledSelf() const override { return _enabled; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    // Routines: the coroutine runs at once up to its first wait.
    // It ends when this component is destroyed or its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls `fn` after `delay` scaled seconds; keyed so it can be cancelled by name.
    void Invoke(const std::string& key, float delay, std::function<void()> fn);
    // Calls `fn` after `first` seconds, then every `rate` seconds.
    void InvokeRepeating(const std::string& key, float first, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& key);
    void CancelInvoke();
    bool IsInvoking(const std::string& key) const;

private:
    bool _enabled = true;
};

namespace detail {

// Whether T overrides a callback: true unless looking the name up in T finds Component's own
// declaration. A declaration that cannot be named from here (private, overloaded) counts.
template <class T>
constexpr bool OverridesStart() {
    if constexpr (requires { &T::Start; })
        return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}

template <class T>
constexpr uint8_t CallbackMaskOf() {
    return static_cast<uint8_t>((OverridesStart<T>() ? kCallbackStart : 0) | (OverridesFixedUpdate<T>() ? kCallbackFixedUpdate : 0) |
                                (OverridesUpdate<T>() ? kCallbackUpdate : 0) | (OverridesLateUpdate<T>() ? kCallbackLateUpdate : 0));
}

}  // namespace detail

}  // namespace Engine

// Component::GetComponent<T>() is defined in GameObject.h.
