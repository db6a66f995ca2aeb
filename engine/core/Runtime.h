#pragma once
// Runtime: the engine instance. Owns the scenes, the component lists, the clocks, the
// routine and invoke schedulers and the services, and runs one frame per Tick:
//
//   1. time advances              6. routines, invokes, frame-delayed bus, tweens
//   2. input latched              7. LateUpdate, camera placement
//   3. fixed steps (0.02 s)       8. render
//   4. Start of new components    9. end-of-frame routines
//   5. Update                    10. destruction, then a pending scene load
//
// A scene load asked for outside a frame happens at once, unless a callback is running
// (an Awake inside Create, an OnDisable inside SetActive...): then it waits for the start
// of the next Tick, so no object the engine is walking disappears under it.
//
// One runtime is current at a time (tests make a fresh one each).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/Scene.h"

namespace Engine {

enum class FrameStep { Idle, TimeAdvance, Input, Fixed, Start, Update, Routines, LateUpdate, Render, EndOfFrame, Destruction };

// What happens to an exception caught around one callback.
enum class ExceptionPolicy {
    LogAndContinue,  // log it with the object's name; the frame goes on
    Rethrow,         // log it, then let it escape Tick (tests that want to see it)
};

struct Clock {
    double time = 0;
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;  // caps the fixed steps one slow frame can owe
    double accumulator = 0;
    double timeScale = 1;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // Runs one frame of `deltaSeconds` real seconds.
    void Tick(double deltaSeconds);

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    FrameStep Step() const { return _step; }
    bool InFrame() const { return _step != FrameStep::Idle; }

    // Services: one per type, created on first use, run at their frame phases.
    template <class S>
    S& Service() {
        auto it = _serviceIndex.find(typeid(S));
        if (it != _serviceIndex.end()) return static_cast<S&>(*_services[it->second]);
        auto service = std::make_unique<S>();
        S& ref = *service;
        _serviceIndex.emplace(typeid(S), _services.size());
        _services.push_back(std::move(service));
        return ref;
    }
    template <class S>
    S* FindService() {
        auto it = _serviceIndex.find(typeid(S));
        return it == _serviceIndex.end() ? nullptr : static_cast<S*>(_services[it->second].get());
    }

    // Scenes.
    Scene& ActiveScene();
    bool HasActiveScene() const { return _activeScene != nullptr; }
    Scene& AssetScene() { return *_assetScene; }
    // Where GameObject::Create puts new objects: the dormant build target, else the active scene.
    Scene& ActiveSceneForCreation();
    bool IsBuildingDormant() const { return !_dormantTargets.empty(); }
    // Runs `build` with object creation redirected to `target` and every callback held back.
    void BuildDormant(Scene& target, const std::function<void()>& build);
    // Runs Awake then OnEnable for every component of the tree that is active in the
    // hierarchy and has not awoken (instantiation, activation).
    void Awaken(GameObject& root);
    void RequestSceneLoad(int buildIndex);

    // Destruction at the end of the frame (after `delay` scaled seconds).
    void Destroy(Object& target, float delay = 0);

    // Exception isolation around one call. While it runs the engine counts as inside a
    // callback: a scene load asked for then waits instead of pulling objects away.
    template <class F>
    bool Isolate(const Object* who, const char* what, F&& fn) {
        DepthScope scope(_callbackDepth);
        try {
            fn();
            return true;
        } catch (...) {
            ReportCaught(who, what, std::current_exception());
            return false;
        }
    }
    void ReportCaught(const Object* who, const char* what, const std::exception_ptr& error);
    ExceptionPolicy GetExceptionPolicy() const { return _policy; }
    void SetExceptionPolicy(ExceptionPolicy policy) { _policy = policy; }
    // Told about every caught exception (the test fixture turns these into failures).
    std::function<void(const std::string& message)> onCaughtException;
    int CaughtExceptionCount() const { return _caughtCount; }
    // True while a user callback (anything run through Isolate) is on the stack.
    bool InCallback() const { return _callbackDepth > 0; }

    // Every registered component of the running scenes (not the asset scene), in
    // execution order; includes inactive ones. Components made during the walk are not
    // visited. Safe to call from inside a frame pass: the pass's list is not reordered.
    template <class F>
    void ForEachComponent(F&& fn) {
        MergePending();
        DepthScope walk(_walkDepth);
        const size_t merged = _components.size(), pending = _pendingComponents.size();
        for (size_t i = 0; i < merged && i < _components.size(); ++i)
            if (Component* c = _components[i].component; c && c->IsAlive()) fn(*c);
        for (size_t i = 0; i < pending && i < _pendingComponents.size(); ++i)
            if (Component* c = _pendingComponents[i]; c && c->IsAlive()) fn(*c);
    }

    // Routines and invokes (used by Behaviour).
    // Both are found through their host and by handle, never by a search of the whole list.
    RoutineHandle StartRoutine(Behaviour& host, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(Component& host);
    bool IsRoutineRunning(uint64_t id) const;
    size_t RunningRoutineCount() const;
    void AddInvoke(Behaviour& host, const std::string& key, double delay, double rate, std::function<void()> fn);
    void CancelInvokes(Component& host, const std::string* key);
    bool HasInvoke(const Component& host, const std::string& key) const;

    // Internal: used by GameObject, Component and Routine.
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool becameActive);
    void OnEnabledChanged(Behaviour& behaviour);
    void BeginRoutineWait(Routine::Handle h, RoutineWait wait);
    bool AwaitChild(Routine::Handle parent, Routine child);
    void DestroyAllScenes();

private:
    struct DepthScope {
        explicit DepthScope(int& depth) : _depth(depth) { ++_depth; }
        ~DepthScope() { --_depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
        int& _depth;
    };
    struct RunningScope;
    struct TimedDestroy {
        std::shared_ptr<LifeToken> life;
        Object* target;
        double due;
    };
    // One component in a frame pass's list, with its sort key (execution order, then
    // creation) kept beside it so the list can be searched without touching the component.
    // A destroyed component's entry is cleared, then dropped when the lists are compacted.
    struct PassEntry {
        int order;
        uint64_t seq;
        Component* component;
    };
    using PassList = std::vector<PassEntry>;
    using RoutineEntry = detail::RoutineEntry;
    using InvokeEntry = detail::InvokeEntry;

    static bool ComesBefore(const Component* a, const Component* b);

    void RunServices(FramePhase phase);
    void MergePending();
    template <class Call>
    void RunPass(PassList& list, const char* what, Call&& call);
    void RunFixedSteps();
    void RunStarts();
    void RunRoutines(WaitKind onlyKind);
    void RunInvokes();
    void RunDestruction();
    void RunPendingSceneLoad();
    void LoadSceneNow(int buildIndex);
    void DestroyNow(Object& target);
    void DestroyGameObjectNow(GameObject& object, bool runCallbacks = true);
    void DestroySceneObjects(Scene& scene);
    void DestroyComponentNow(Component& component);
    // Ends what a dying component runs (routines, scheduled calls) and marks it dead; its
    // list entries and memory go when the dead are compacted.
    void ForgetComponent(Component& component);
    // Drops every dead component from the frame lists and every dead object from its scene,
    // then frees them: one pass however many died.
    void CompactDead();
    void CompactSchedulers();
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void AwakenComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    bool SceneLoadMustWait() const;
    void ResumeEntry(RoutineEntry& entry);
    void FinishEntry(RoutineEntry& entry);
    void StopEntry(RoutineEntry& entry);
    RoutineEntry& NewRoutineEntry(Behaviour& host, Routine::Handle handle);
    RoutineEntry* FindEntry(uint64_t id) const;
    bool WaitSatisfied(const RoutineWait& wait, WaitKind pass) const;
    void CancelInvoke(InvokeEntry& entry);

    Clock _clock;
    FrameStep _step = FrameStep::Idle;
    ExceptionPolicy _policy = ExceptionPolicy::LogAndContinue;
    int _caughtCount = 0;
    int _callbackDepth = 0;  // Isolate calls on the stack
    int _walkDepth = 0;      // passes over _components on the stack; no merging under them
    bool _tearingDown = false;

    std::unique_ptr<Scene> _assetScene;
    std::unique_ptr<Scene> _activeScene;
    std::vector<Scene*> _dormantTargets;
    int _pendingSceneLoad = -1;
    bool _loadingScene = false;

    // Registered components in execution order: all of them, those yet to start, and those
    // with each per-frame callback. Components attached since the last merge wait apart.
    PassList _components;
    PassList _awaitingStart;
    PassList _fixedUpdates;
    PassList _updates;
    PassList _lateUpdates;
    std::vector<Component*> _pendingComponents;
    uint64_t _nextCreationSeq = 0;

    struct QueuedDestroy {
        Object* target;
        std::shared_ptr<LifeToken> life;
    };
    std::vector<QueuedDestroy> _destroyQueue;
    std::vector<QueuedDestroy> _destroyBatch;  // the batch being destroyed; kept for its capacity
    std::vector<TimedDestroy> _timedDestroys;
    std::vector<Component*> _deadComponents;                   // still listed; compacted at once
    std::vector<GameObject*> _deadObjects;                     // still in their scenes; likewise
    std::vector<std::unique_ptr<Component>> _freedComponents;  // destroyed alone, freed when compacted

    // Routine entries live in slots that are reused; a handle's id holds its slot and the
    // slot's generation, so an old handle never finds a newer routine.
    std::vector<std::unique_ptr<RoutineEntry>> _routineSlots;
    std::vector<uint32_t> _freeRoutineSlots;
    std::vector<RoutineEntry*> _routines;  // in start order, the order they resume in
    uint64_t _routinePass = 0;
    bool _routinesFinished = false;  // some entry finished since the last compaction

    std::vector<std::unique_ptr<InvokeEntry>> _invokes;  // in scheduling order
    size_t _cancelledInvokes = 0;

    std::vector<std::unique_ptr<RuntimeService>> _services;
    std::unordered_map<std::type_index, size_t> _serviceIndex;

    Runtime* _previous = nullptr;
};

// Destroys an object or component at the end of the frame (after `delay` seconds).
void Destroy(Object* target, float delay = 0);
inline void Destroy(Object& target, float delay = 0) { Destroy(&target, delay); }

// First component of type T on an active object of the running scene, in creation order.
template <class T>
T* FindObjectOfType() {
    if (!Runtime::Current().HasActiveScene()) return nullptr;
    for (auto& object : Runtime::Current().ActiveScene().Objects()) {
        if (!object->IsAlive() || !object->ActiveInHierarchy()) continue;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            if (auto* cast = dynamic_cast<T*>(object.get())) return cast;
        } else if (T* found = object->template GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    if (!Runtime::Current().HasActiveScene()) return out;
    for (auto& object : Runtime::Current().ActiveScene().Objects()) {
        if (!object->IsAlive() || (!includeInactive && !object->ActiveInHierarchy())) continue;
        for (T* c : object->template GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace Engine
