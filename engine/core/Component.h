#pragma once
// Component: a piece of behaviour or data attached to a GameObject.
// Behaviour: a component with an enabled flag, routines and scheduled calls; game code
// derives from it and overrides only the callbacks it needs.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;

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
    int64_t _startEligibleFrame = 0;  // Start waits until this frame's Start step
    int _order = 0;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _registered = false;
    bool _destroyQueued = false;
    bool _dying = false;  // its own OnDisable/OnDestroy of destruction are running: never enabled again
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

}  // namespace Engine

// Component::GetComponent<T>() is defined in GameObject.h.
