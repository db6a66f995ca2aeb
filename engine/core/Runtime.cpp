#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

const std::string& RegisteredSceneName(int buildIndex);
const SceneBuilder& RegisteredSceneBuilder(int buildIndex);

namespace detail {

// A started routine. Entries sit in reusable slots of the runtime and, while unfinished, in
// their host's list (Component::_routines), so a host finds its own without a search.
struct RoutineEntry {
    uint64_t id = 0;  // generation << 32 | slot
    Behaviour* host = nullptr;
    std::shared_ptr<LifeToken> hostLife;
    Routine::Handle handle;
    uint64_t parentId = 0;
    uint64_t childId = 0;  // the routine this one awaits, if any
    RoutineEntry* previousOfHost = nullptr;
    RoutineEntry* nextOfHost = nullptr;
    uint32_t generation = 1;
    int running = 0;  // its code (or its wait's predicate) is on the stack
    bool finished = false;
    bool stopRequested = false;
    bool linked = false;
};

// A scheduled call; in its host's list (Component::_invokes) until cancelled or done.
struct InvokeEntry {
    Component* host = nullptr;
    std::shared_ptr<LifeToken> hostLife;
    std::string key;
    double due = 0;
    double rate = 0;
    std::function<void()> fn;
    InvokeEntry* previousOfHost = nullptr;
    InvokeEntry* nextOfHost = nullptr;
    bool cancelled = false;
    bool linked = false;
};

}  // namespace detail

namespace {

Runtime* g_current = nullptr;
// Delays arrive as floats; a microsecond of slack keeps 0.1f from missing the frame at 0.1 s.
constexpr double kTimeEpsilon = 1e-6;
constexpr uint64_t kSlotMask = 0xffffffffu;

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DemangledTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Intrusive doubly linked lists of a host's routines and scheduled calls.
template <class Entry>
void LinkToHost(Entry*& head, Entry& entry) {
    entry.previousOfHost = nullptr;
    entry.nextOfHost = head;
    if (head) head->previousOfHost = &entry;
    head = &entry;
    entry.linked = true;
}

template <class Entry>
void UnlinkFromHost(Entry*& head, Entry& entry) {
    if (!entry.linked) return;
    if (entry.previousOfHost)
        entry.previousOfHost->nextOfHost = entry.nextOfHost;
    else
        head = entry.nextOfHost;
    if (entry.nextOfHost) entry.nextOfHost->previousOfHost = entry.previousOfHost;
    entry.previousOfHost = entry.nextOfHost = nullptr;
    entry.linked = false;
}

}  // namespace

// Execution order, then creation order; read from the fields captured at attach.
bool Runtime::ComesBefore(const Component* a, const Component* b) {
    if (a->_order != b->_order) return a->_order < b->_order;
    return a->_creationSeq < b->_creationSeq;
}

Runtime::Runtime() : _previous(g_current) {
    g_current = this;
    _assetScene = std::make_unique<Scene>("<assets>", -1, true);
    _activeScene = std::make_unique<Scene>("", -1, false);
}

Runtime::~Runtime() {
    _policy = ExceptionPolicy::LogAndContinue;
    _tearingDown = true;
    DestroyAllScenes();
    // Every host is gone, so every routine should have ended; free any frame that did not.
    for (auto& e : _routineSlots)
        if (e->handle) e->handle.destroy();
    _routines.clear();
    _routineSlots.clear();
    _invokes.clear();
    _services.clear();
    _serviceIndex.clear();
    g_current = _previous;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("No engine runtime is running.");
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

// ---------------------------------------------------------------------------------------
// The frame

void Runtime::Tick(double deltaSeconds) {
    if (deltaSeconds < 0) deltaSeconds = 0;
    // A load asked for by a callback between frames comes first.
    RunPendingSceneLoad();
    // An exception let out under ExceptionPolicy::Rethrow still leaves the runtime between frames.
    struct BackToIdle {
        FrameStep& step;
        ~BackToIdle() { step = FrameStep::Idle; }
    } backToIdle{_step};
    // 1. time
    _step = FrameStep::TimeAdvance;
    _clock.frameCount++;
    _clock.unscaledDeltaTime = deltaSeconds;
    _clock.deltaTime = deltaSeconds * _clock.timeScale;
    _clock.unscaledTime += deltaSeconds;
    _clock.time += _clock.deltaTime;
    // 2. input
    _step = FrameStep::Input;
    RunServices(FramePhase::InputLatch);
    // 3. fixed steps
    _step = FrameStep::Fixed;
    RunFixedSteps();
    // 4. Start
    _step = FrameStep::Start;
    RunStarts();
    // 5. Update
    _step = FrameStep::Update;
    RunPass(_updates, "Update", [](Component& c) { c.Update(); });
    // 6. routines, invokes, delayed deliveries, tweens
    _step = FrameStep::Routines;
    RunRoutines(WaitKind::NextFrame);
    RunInvokes();
    RunServices(FramePhase::FrameDelayed);
    RunServices(FramePhase::Tweens);
    // 7. LateUpdate and the camera
    _step = FrameStep::LateUpdate;
    RunPass(_lateUpdates, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    RunServices(FramePhase::CameraPlacement);
    // 8. render
    _step = FrameStep::Render;
    RunServices(FramePhase::Render);
    // 9. end of frame
    _step = FrameStep::EndOfFrame;
    RunRoutines(WaitKind::EndOfFrame);
    // 10. destruction
    _step = FrameStep::Destruction;
    RunDestruction();
    RunServices(FramePhase::EndOfFrame);
    _step = FrameStep::Idle;
    RunPendingSceneLoad();
}

void Runtime::RunServices(FramePhase phase) {
    // Services created during a phase join from the next one.
    const size_t count = _services.size();
    for (size_t i = 0; i < count; ++i) {
        RuntimeService* service = _services[i].get();
        Isolate(nullptr, "engine service", [&] { service->OnPhase(phase); });
    }
}

void Runtime::MergePending() {
    // Never under a running pass: it indexes the lists and must not see them move.
    if (_pendingComponents.empty() || _walkDepth > 0) return;
    std::sort(_pendingComponents.begin(), _pendingComponents.end(), ComesBefore);
    auto merge = [this](PassList& list, uint8_t callback) {
        const size_t middle = list.size();
        for (Component* c : _pendingComponents)
            if (callback == 0 || (c->_callbacks & callback) != 0) list.push_back({c->_order, c->_creationSeq, c});
        auto before = [](const PassEntry& a, const PassEntry& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; };
        // New components usually belong at the end already (same order, made later).
        if (middle == 0 || middle == list.size() || !before(list[middle], list[middle - 1])) return;
        std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(middle), list.end(), before);
    };
    merge(_components, 0);
    merge(_awaitingStart, 0);
    merge(_fixedUpdates, kCallbackFixedUpdate);
    merge(_updates, kCallbackUpdate);
    merge(_lateUpdates, kCallbackLateUpdate);
    _pendingComponents.clear();
}

// One per-frame pass over the components that have the callback. Components made during
// the pass wait for the next one.
template <class Call>
void Runtime::RunPass(PassList& list, const char* what, Call&& call) {
    MergePending();
    DepthScope walk(_walkDepth);
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i].component;
        if (c && !c->_dead && c->_started && c->IsActiveAndEnabled()) Isolate(c, what, [c, &call] { call(*c); });
    }
}

void Runtime::RunFixedSteps() {
    const double step = _clock.fixedDeltaTime;
    _clock.accumulator += std::min(_clock.deltaTime, _clock.maximumDeltaTime);
    const double frameDelta = _clock.deltaTime;
    struct FrameClock {
        Clock& clock;
        double frameDelta;
        ~FrameClock() {
            clock.inFixedStep = false;
            clock.deltaTime = frameDelta;
        }
    };
    while (_clock.accumulator + kTimeEpsilon >= step) {
        _clock.accumulator -= step;
        FrameClock restore{_clock, frameDelta};
        _clock.inFixedStep = true;
        _clock.deltaTime = step;
        RunPass(_fixedUpdates, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        RunServices(FramePhase::FixedTweens);
        RunServices(FramePhase::PhysicsStep);
        RunRoutines(WaitKind::FixedUpdate);
    }
    if (_clock.accumulator < 0) _clock.accumulator = 0;
}

void Runtime::RunStarts() {
    // Components created by a Start start in this same pass; repeat until none is left.
    // Every component starts (its first update waits for it); Start is called where overridden.
    bool startedAny = true;
    bool startedSome = false;
    while (startedAny) {
        startedAny = false;
        MergePending();
        DepthScope walk(_walkDepth);
        const size_t count = _awaitingStart.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = _awaitingStart[i].component;
            if (!c || c->_dead || c->_started || !c->_awoken || c->_startEligibleFrame > _clock.frameCount) continue;
            if (!c->IsActiveAndEnabled()) continue;
            c->_started = true;
            _awaitingStart[i].component = nullptr;
            startedAny = startedSome = true;
            if (c->_callbacks & kCallbackStart) Isolate(c, "Start", [c] { c->Start(); });
        }
    }
    if (startedSome) std::erase_if(_awaitingStart, [](const PassEntry& e) { return e.component == nullptr; });
}

// ---------------------------------------------------------------------------------------
// Scenes, creation, activation

Scene& Runtime::ActiveScene() { return *_activeScene; }

Scene& Runtime::ActiveSceneForCreation() { return _dormantTargets.empty() ? *_activeScene : *_dormantTargets.back(); }

void Runtime::BuildDormant(Scene& target, const std::function<void()>& build) {
    const size_t before = target._objects.size();
    {
        _dormantTargets.push_back(&target);
        struct Pop {
            std::vector<Scene*>& targets;
            ~Pop() { targets.pop_back(); }
        } pop{_dormantTargets};
        try {
            build();
            return;
        } catch (...) {
            // A failed build leaves no half-made tree behind: what it made never woke, is
            // hidden now and goes at the end of the frame.
            for (size_t i = before; i < target._objects.size(); ++i) {
                GameObject& made = *target._objects[i];
                if (!made.IsAlive()) continue;
                made._activeSelf = false;
                made.RefreshActiveInHierarchy();
                Destroy(made);
            }
            throw;
        }
    }
}

void Runtime::OnComponentAttached(Component& component) {
    component._creationSeq = ++_nextCreationSeq;
    component._order = component.ExecutionOrder();
    Scene& scene = component.GetGameObject().GetScene();
    if (scene.IsDormant()) return;  // templates never run
    const bool beforeStartStep = InFrame() && (_step == FrameStep::TimeAdvance || _step == FrameStep::Input || _step == FrameStep::Fixed ||
                                               _step == FrameStep::Start);
    component._startEligibleFrame = beforeStartStep ? _clock.frameCount : _clock.frameCount + 1;
    if (dynamic_cast<Transform*>(&component) == nullptr) {
        component._registered = true;
        _pendingComponents.push_back(&component);
    }
    GameObject& object = component.GetGameObject();
    if (!IsBuildingDormant() && !object._dying && object.ActiveInHierarchy()) AwakenComponent(component);
}

void Runtime::AwakenComponent(Component& c) {
    if (c._awoken) return;
    c._awoken = true;
    Isolate(&c, "Awake", [&c] { c.Awake(); });
    if (c.IsAlive() && !c._destroyQueued && c.IsActiveAndEnabled() && !c._enabledCalled) EnableComponent(c);
}

void Runtime::EnableComponent(Component& c) {
    c._enabledCalled = true;
    Isolate(&c, "OnEnable", [&c] { c.OnEnable(); });
}

void Runtime::DisableComponent(Component& c) {
    c._enabledCalled = false;
    Isolate(&c, "OnDisable", [&c] { c.OnDisable(); });
}

void Runtime::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->GetGameObject(), out);
}

void Runtime::Awaken(GameObject& root) {
    if (root.GetScene().IsDormant() || IsBuildingDormant()) return;
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    for (GameObject* object : tree) {
        // Components may add components; index so the list can grow. A callback may
        // deactivate the object: the rest of it then waits for its activation.
        for (size_t i = 0; i < object->_components.size(); ++i) {
            if (!object->IsAlive() || object->_dying || !object->ActiveInHierarchy()) break;
            Component& c = *object->_components[i];
            if (!c._awoken)
                AwakenComponent(c);
            else if (c.IsAlive() && !c._dying && c.IsActiveAndEnabled() && !c._enabledCalled)
                EnableComponent(c);
        }
    }
}

void Runtime::OnActiveChanged(GameObject& object, bool becameActive) {
    if (object.GetScene().IsDormant() || IsBuildingDormant()) return;
    if (becameActive) {
        Awaken(object);
        return;
    }
    // OnDisable callbacks may re-activate, re-parent or deactivate parts of the tree; each
    // object is judged by its state when its turn comes, not by the state at the start.
    std::vector<GameObject*> tree;
    CollectSubtree(object, tree);
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            if (o->ActiveInHierarchy()) break;
            Component& c = *o->_components[i];
            if (c._enabledCalled) DisableComponent(c);
            StopRoutinesOf(c);
        }
    }
}

void Runtime::OnEnabledChanged(Behaviour& b) {
    if (b.GetGameObject().GetScene().IsDormant() || !b._awoken) return;
    if (b.Enabled() && !b._dying && !b.GetGameObject()._dying && b.GetGameObject().ActiveInHierarchy() && !b._enabledCalled)
        EnableComponent(b);
    else if (!b.Enabled() && b._enabledCalled)
        DisableComponent(b);
}

bool Runtime::SceneLoadMustWait() const {
    // In a frame: its end. In a load: right after it. In a callback, a build or a walk over
    // the components between frames: the start of the next Tick.
    return InFrame() || _loadingScene || _callbackDepth > 0 || _walkDepth > 0 || IsBuildingDormant();
}

void Runtime::RequestSceneLoad(int buildIndex) {
    if (_tearingDown) return;
    _pendingSceneLoad = buildIndex;
    if (!SceneLoadMustWait()) RunPendingSceneLoad();
}

void Runtime::RunPendingSceneLoad() {
    while (_pendingSceneLoad >= 0 && !_loadingScene && !_tearingDown) {
        const int index = std::exchange(_pendingSceneLoad, -1);
        LoadSceneNow(index);
    }
}

void Runtime::LoadSceneNow(int buildIndex) {
    _loadingScene = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_loadingScene};

    // The old scene goes with its callbacks, then the new one is built dormant and woken
    // in execution order, so the lowest order's Awake and OnEnable run first.
    DestroySceneObjects(*_activeScene);
    _activeScene = std::make_unique<Scene>(RegisteredSceneName(buildIndex), buildIndex, false);
    Scene& scene = *_activeScene;
    const SceneBuilder builder = RegisteredSceneBuilder(buildIndex);
    // A builder that throws is reported; what it built before that still wakes.
    _dormantTargets.push_back(&scene);
    {
        struct Pop {
            std::vector<Scene*>& targets;
            ~Pop() { targets.pop_back(); }
        } pop{_dormantTargets};
        if (builder) Isolate(nullptr, "scene builder", builder);
    }

    std::vector<Component*> toWake;
    for (auto& object : scene._objects)
        for (auto& c : object->_components) toWake.push_back(c.get());
    std::stable_sort(toWake.begin(), toWake.end(), ComesBefore);
    std::vector<std::shared_ptr<LifeToken>> lives;
    lives.reserve(toWake.size());
    for (Component* c : toWake) lives.push_back(c->Life());
    for (size_t i = 0; i < toWake.size(); ++i) {
        Component* c = toWake[i];
        if (!lives[i]->alive || c->_awoken || !c->GetGameObject().ActiveInHierarchy()) continue;
        AwakenComponent(*c);
    }
}

// ---------------------------------------------------------------------------------------
// Destruction
//
// Destroying marks: callbacks run, routines and scheduled calls end, the objects and
// components are marked dead and noted. Once the step's queue is empty the noted ones are
// dropped from every list in one pass and freed, so a frame that destroys N objects costs
// time in proportion to N.

void Runtime::Destroy(Object& target, float delay) {
    if (!target.IsAlive()) return;
    // Checked at the call, also for a delayed destroy, which would otherwise fail later
    // inside the destruction step of every frame.
    auto* object = dynamic_cast<GameObject*>(&target);
    auto* component = object ? nullptr : dynamic_cast<Component*>(&target);
    if (!object && !component) throw std::invalid_argument("Only scene objects and components can be destroyed.");
    if (component && dynamic_cast<Transform*>(component))
        throw std::invalid_argument("Destroying the transform of an object is not permitted; destroy the object.");
    if (delay > 0) {
        _timedDestroys.push_back({target.Life(), &target, _clock.time + delay});
        return;
    }
    bool& queued = object ? object->_destroyQueued : component->_destroyQueued;
    if (queued) return;
    queued = true;
    _destroyQueue.push_back({&target, target.Life()});
    // Outside a frame (tests, start-up) there is no end of frame to wait for; the next
    // Tick's destruction step takes it.
}

void Runtime::RunDestruction() {
    if (!_timedDestroys.empty()) {
        for (auto& timed : _timedDestroys) {
            if (timed.life->alive && timed.due <= _clock.time + kTimeEpsilon) {
                Destroy(*timed.target, 0);
                timed.life.reset();
            }
        }
        std::erase_if(_timedDestroys, [](const TimedDestroy& t) { return !t.life || !t.life->alive; });
    }

    // Callbacks may destroy more; take the queue until it stays empty.
    while (!_destroyQueue.empty()) {
        _destroyBatch.swap(_destroyQueue);
        for (auto& [target, life] : _destroyBatch)
            if (life->alive) DestroyNow(*target);
        _destroyBatch.clear();
    }
    CompactDead();
    CompactSchedulers();
}

void Runtime::DestroyNow(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target))
        DestroyGameObjectNow(*object);
    else if (auto* component = dynamic_cast<Component*>(&target))
        DestroyComponentNow(*component);
}

void Runtime::ForgetComponent(Component& c) {
    if (c._dead) return;
    StopRoutinesOf(c);
    CancelInvokes(c, nullptr);
    c._dead = true;
    c.MarkDead();
    if (c._registered) _deadComponents.push_back(&c);
}

void Runtime::DestroyGameObjectNow(GameObject& root, bool runCallbacks) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    // From here the tree is fixed (Transform::SetParent refuses) and wakes nothing new.
    for (GameObject* o : tree) o->_dying = true;
    const bool live = runCallbacks && !root.GetScene().IsDormant();
    if (live) {
        for (GameObject* o : tree)
            for (size_t i = 0; i < o->_components.size(); ++i)
                if (Component& c = *o->_components[i]; c._enabledCalled) DisableComponent(c);
        for (GameObject* o : tree)
            for (size_t i = 0; i < o->_components.size(); ++i)
                if (Component& c = *o->_components[i]; c._awoken && c.IsAlive()) Isolate(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    for (GameObject* o : tree) {
        for (auto& c : o->_components) ForgetComponent(*c);
        o->MarkDead();
        _deadObjects.push_back(o);
    }
    if (Transform* parent = root.GetTransform().Parent()) parent->DetachChild(&root.GetTransform());
    root.RefreshActiveInHierarchy();
}

void Runtime::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    c._dying = true;
    if (!c.GetGameObject().GetScene().IsDormant()) {
        if (c._enabledCalled) DisableComponent(c);
        if (c._awoken) Isolate(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    ForgetComponent(c);
    // Off its object now (GetComponent no longer sees it); freed once the lists forget it.
    auto& owned = c.GetGameObject()._components;
    const auto it = std::find_if(owned.begin(), owned.end(), [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it == owned.end()) return;
    _freedComponents.push_back(std::move(*it));
    owned.erase(it);
}

void Runtime::CompactDead() {
    if (_deadComponents.empty() && _deadObjects.empty() && _freedComponents.empty()) return;
    // Between frames nothing walks the lists, so what waits to join them joins now and is
    // found like the rest. (Under a walk, the dead among the waiting are simply dropped.)
    MergePending();
    if (!_pendingComponents.empty()) std::erase_if(_pendingComponents, [](const Component* c) { return c->_dead; });

    auto clear = [](PassList& list, const Component* c, bool& cleared) {
        auto before = [](const PassEntry& e, std::pair<int, uint64_t> key) {
            return e.order != key.first ? e.order < key.first : e.seq < key.second;
        };
        const auto it = std::lower_bound(list.begin(), list.end(), std::pair<int, uint64_t>(c->_order, c->_creationSeq), before);
        if (it != list.end() && it->component == c) {
            it->component = nullptr;
            cleared = true;
        }
    };
    bool all = false, start = false, fixed = false, update = false, late = false;
    for (const Component* c : _deadComponents) {
        clear(_components, c, all);
        if (!c->_started) clear(_awaitingStart, c, start);
        if (c->_callbacks & kCallbackFixedUpdate) clear(_fixedUpdates, c, fixed);
        if (c->_callbacks & kCallbackUpdate) clear(_updates, c, update);
        if (c->_callbacks & kCallbackLateUpdate) clear(_lateUpdates, c, late);
    }
    _deadComponents.clear();
    auto gone = [](const PassEntry& e) { return e.component == nullptr; };
    if (all) std::erase_if(_components, gone);
    if (start) std::erase_if(_awaitingStart, gone);
    if (fixed) std::erase_if(_fixedUpdates, gone);
    if (update) std::erase_if(_updates, gone);
    if (late) std::erase_if(_lateUpdates, gone);

    // Nothing lists the dead any more: free them. An object is found in its scene by its
    // id (ids fall in creation order), then every scene drops its freed places at once.
    std::vector<Scene*> touched;
    for (GameObject* o : _deadObjects) {
        Scene& scene = *o->_scene;
        const auto& ids = scene._objectIds;
        const auto it = std::lower_bound(ids.begin(), ids.end(), o->GetInstanceID(), std::greater<int>());
        if (it == ids.end() || *it != o->GetInstanceID()) continue;
        auto& place = scene._objects[static_cast<size_t>(it - ids.begin())];
        if (!place) continue;
        if (std::find(touched.begin(), touched.end(), &scene) == touched.end()) touched.push_back(&scene);
        place.reset();
    }
    _deadObjects.clear();
    for (Scene* scene : touched) {
        auto& objects = scene->_objects;
        auto& ids = scene->_objectIds;
        size_t kept = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i]) continue;
            objects[kept] = std::move(objects[i]);
            ids[kept++] = ids[i];
        }
        objects.resize(kept);
        ids.resize(kept);
    }
    _freedComponents.clear();
}

void Runtime::CompactSchedulers() {
    if (_routinesFinished) {
        _routinesFinished = false;
        std::erase_if(_routines, [this](RoutineEntry* e) {
            if (!e->finished) return false;
            // The slot's next routine gets a new generation: old handles never find it.
            if (++e->generation == 0) e->generation = 1;
            _freeRoutineSlots.push_back(static_cast<uint32_t>(e->id & kSlotMask));
            return true;
        });
    }
    if (_cancelledInvokes > 0) {
        _cancelledInvokes = 0;
        std::erase_if(_invokes, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
    }
}

void Runtime::DestroySceneObjects(Scene& scene) {
    // Callbacks of the dying objects may make new ones in this scene; they go too, with
    // their callbacks, for a few rounds; anything still made after that goes silently.
    constexpr int kRoundsWithCallbacks = 8;
    std::vector<std::pair<GameObject*, std::shared_ptr<LifeToken>>> roots;
    for (int round = 0;; ++round) {
        roots.clear();
        for (auto& object : scene._objects) {
            const Transform* parent = object->GetTransform().Parent();
            if (object->IsAlive() && (!parent || &parent->GetGameObject().GetScene() != &scene))
                roots.emplace_back(object.get(), object->Life());
        }
        if (roots.empty()) break;
        for (auto& [root, life] : roots)
            if (life->alive) DestroyGameObjectNow(*root, round < kRoundsWithCallbacks);
    }
    CompactDead();
}

void Runtime::DestroyAllScenes() {
    if (_activeScene) {
        DestroySceneObjects(*_activeScene);
        _activeScene.reset();
    }
    if (_assetScene) {
        DestroySceneObjects(*_assetScene);
        _assetScene.reset();
    }
}

// ---------------------------------------------------------------------------------------
// Exceptions

void Runtime::ReportCaught(const Object* who, const char* what, const std::exception_ptr& error) {
    ++_caughtCount;
    std::string message = std::string("Exception in ") + what;
    if (who) {
        // Components go by their object's name, as in the editor.
        const auto* component = dynamic_cast<const Component*>(who);
        const std::string& name = component ? component->GetGameObject().Name() : who->Name();
        message += " of '" + name + "' (" + DemangledTypeName(typeid(*who)) + ")";
    }
    message += ": " + Describe(error);
    LogError(message);
    if (onCaughtException) onCaughtException(message);
    if (_policy == ExceptionPolicy::Rethrow) std::rethrow_exception(error);
}

// ---------------------------------------------------------------------------------------
// Routines

Runtime::RoutineEntry& Runtime::NewRoutineEntry(Behaviour& host, Routine::Handle handle) {
    uint32_t slot;
    if (!_freeRoutineSlots.empty()) {
        slot = _freeRoutineSlots.back();
        _freeRoutineSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_routineSlots.size());
        _routineSlots.push_back(std::make_unique<RoutineEntry>());
    }
    RoutineEntry& entry = *_routineSlots[slot];
    const uint32_t generation = entry.generation;
    entry = RoutineEntry{};
    entry.generation = generation;
    entry.id = uint64_t{generation} << 32 | slot;
    entry.host = &host;
    entry.hostLife = host.Life();
    entry.handle = handle;
    handle.promise().entryId = entry.id;
    LinkToHost(host._routines, entry);
    _routines.push_back(&entry);
    return entry;
}

RoutineHandle Runtime::StartRoutine(Behaviour& host, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!host.IsAlive() || !host.GetGameObject().ActiveInHierarchy()) {
        handle.destroy();
        LogWarning("Coroutine couldn't be started because the game object '" + host.GetGameObject().Name() + "' is inactive!");
        return {};
    }
    RoutineEntry& entry = NewRoutineEntry(host, handle);
    ResumeEntry(entry);
    return {entry.id};
}

Runtime::RoutineEntry* Runtime::FindEntry(uint64_t id) const {
    const uint64_t slot = id & kSlotMask;
    if (slot >= _routineSlots.size()) return nullptr;
    RoutineEntry* entry = _routineSlots[slot].get();
    return entry->id == id ? entry : nullptr;
}

bool Runtime::IsRoutineRunning(uint64_t id) const {
    const RoutineEntry* entry = FindEntry(id);
    return entry && !entry->finished;
}

size_t Runtime::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](const RoutineEntry* e) { return !e->finished; }));
}

void Runtime::BeginRoutineWait(Routine::Handle h, RoutineWait wait) {
    wait.frame = _clock.frameCount;
    wait.pass = _routinePass;
    h.promise().wait = std::move(wait);
}

bool Runtime::AwaitChild(Routine::Handle parent, Routine child) {
    RoutineEntry* parentEntry = FindEntry(parent.promise().entryId);
    Routine::Handle handle = child.Release();
    if (!parentEntry || !handle) {
        if (handle) handle.destroy();
        return false;
    }
    RoutineEntry& entry = NewRoutineEntry(*parentEntry->host, handle);
    entry.hostLife = parentEntry->hostLife;
    entry.parentId = parentEntry->id;
    parentEntry->childId = entry.id;
    BeginRoutineWait(parent, Wait(WaitKind::Child, 0, {}, entry.id));
    ResumeEntry(entry);
    // A child that ended at once lets the parent go straight on, unless the child's run
    // stopped the parent (it stopped it, or deactivated or destroyed their host).
    return !entry.finished || parentEntry->stopRequested;
}

// Marks a routine as running for a scope: a stop asked for meanwhile only flags it, so its
// frame is never destroyed while its code (or its wait's predicate) is on the stack.
struct Runtime::RunningScope {
    RoutineEntry& entry;
    explicit RunningScope(RoutineEntry& e) : entry(e) { ++entry.running; }
    ~RunningScope() { --entry.running; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

void Runtime::ResumeEntry(RoutineEntry& entry) {
    if (entry.finished || !entry.handle) return;
    {
        RunningScope running(entry);
        Isolate(entry.host, "routine", [&] { entry.handle.resume(); });
    }
    // Entries live in their own slots: `entry` stays put however many routines started.
    auto& promise = entry.handle.promise();
    if (promise.error) {
        // An error ends the routine (its parent does not go on) before it is reported, so a
        // rethrowing policy cannot leave a finished frame in the scheduler.
        auto error = std::exchange(promise.error, nullptr);
        entry.stopRequested = true;
        FinishEntry(entry);
        ReportCaught(entry.host, "routine", error);
        return;
    }
    if (entry.handle.done() || entry.stopRequested) FinishEntry(entry);
}

void Runtime::FinishEntry(RoutineEntry& entry) {
    if (entry.finished) return;
    const bool normal = !entry.stopRequested;
    entry.finished = true;
    _routinesFinished = true;
    if (entry.handle) entry.handle.destroy();
    entry.handle = {};
    // A host empties its lists before it dies, so a linked entry's host is still there.
    if (entry.linked) UnlinkFromHost(entry.host->_routines, entry);
    // The routine it awaits ends with it.
    if (RoutineEntry* child = entry.childId ? FindEntry(entry.childId) : nullptr; child && !child->finished) StopEntry(*child);
    entry.childId = 0;
    if (entry.parentId == 0) return;
    RoutineEntry* parent = FindEntry(entry.parentId);
    if (!parent || parent->finished) return;
    if (parent->childId == entry.id) parent->childId = 0;
    if (!normal || parent->running > 0) return;  // a stopped child stops no one; a running parent is still in await_suspend
    const RoutineWait& wait = parent->handle.promise().wait;
    if (wait.kind == WaitKind::Child && wait.child == entry.id) ResumeEntry(*parent);
}

// Ends a routine now, or, while its code runs, as soon as it returns to the scheduler.
void Runtime::StopEntry(RoutineEntry& entry) {
    if (entry.finished) return;
    entry.stopRequested = true;
    if (entry.running == 0) FinishEntry(entry);
}

void Runtime::StopRoutine(uint64_t id) {
    if (RoutineEntry* entry = FindEntry(id)) StopEntry(*entry);
}

void Runtime::StopRoutinesOf(Component& host) {
    // Finishing unlinks an entry (and maybe its child, the next one); start over from the
    // head after each. What is left are routines whose code runs: they end on return.
    RoutineEntry* e = host._routines;
    while (e) {
        if (e->running == 0) {
            StopEntry(*e);
            e = host._routines;
            continue;
        }
        e->stopRequested = true;
        e = e->nextOfHost;
    }
}

bool Runtime::WaitSatisfied(const RoutineWait& wait, WaitKind pass) const {
    if (pass == WaitKind::EndOfFrame) return wait.kind == WaitKind::EndOfFrame && wait.pass < _routinePass;
    if (pass == WaitKind::FixedUpdate) return wait.kind == WaitKind::FixedUpdate && wait.pass < _routinePass;
    // The per-frame pass: every other wait resumes in a later frame at the earliest.
    if (wait.frame >= _clock.frameCount) return false;
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return _clock.time + kTimeEpsilon >= wait.until;
        case WaitKind::SecondsRealtime:
            return _clock.unscaledTime + kTimeEpsilon >= wait.until;
        case WaitKind::Until:
            return wait.predicate && wait.predicate();
        case WaitKind::While:
            return !wait.predicate || !wait.predicate();
        default:
            return false;
    }
}

void Runtime::RunRoutines(WaitKind pass) {
    ++_routinePass;
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *_routines[i];
        if (e.finished || !e.handle) continue;
        if (!e.hostLife->alive) {
            e.stopRequested = true;
            FinishEntry(e);
            continue;
        }
        const RoutineWait& wait = e.handle.promise().wait;
        bool ready = false;
        if (wait.kind == WaitKind::Until || wait.kind == WaitKind::While) {
            // The predicate is user code living in the routine's frame: it runs as part of the
            // routine, and a throwing one ends it (reported once, not every frame).
            std::exception_ptr error;
            {
                RunningScope running(e);
                DepthScope scope(_callbackDepth);
                try {
                    ready = WaitSatisfied(wait, pass);
                } catch (...) {
                    error = std::current_exception();
                }
            }
            if (error || e.stopRequested) {
                e.stopRequested = true;
                FinishEntry(e);
                if (error) ReportCaught(e.host, "routine wait", error);
                continue;
            }
        } else {
            ready = WaitSatisfied(wait, pass);
        }
        if (ready) ResumeEntry(e);
    }
}

// ---------------------------------------------------------------------------------------
// Invokes

void Runtime::AddInvoke(Behaviour& host, const std::string& key, double delay, double rate, std::function<void()> fn) {
    auto entry = std::make_unique<InvokeEntry>();
    entry->host = &host;
    entry->hostLife = host.Life();
    entry->key = key;
    entry->due = _clock.time + std::max(0.0, delay);
    entry->rate = rate;
    entry->fn = std::move(fn);
    LinkToHost(host._invokes, *entry);
    _invokes.push_back(std::move(entry));
}

void Runtime::CancelInvoke(InvokeEntry& entry) {
    if (entry.cancelled) return;
    entry.cancelled = true;
    ++_cancelledInvokes;
    // A host empties its lists before it dies, so a linked entry's host is still there.
    if (entry.linked) UnlinkFromHost(entry.host->_invokes, entry);
}

void Runtime::CancelInvokes(Component& host, const std::string* key) {
    for (InvokeEntry* e = host._invokes; e;) {
        InvokeEntry* next = e->nextOfHost;
        if (!key || e->key == *key) CancelInvoke(*e);
        e = next;
    }
}

bool Runtime::HasInvoke(const Component& host, const std::string& key) const {
    for (const InvokeEntry* e = host._invokes; e; e = e->nextOfHost)
        if (e->key == key) return true;
    return false;
}

void Runtime::RunInvokes() {
    const size_t count = _invokes.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry& e = *_invokes[i];
        if (e.cancelled) continue;
        if (!e.hostLife->alive) {
            CancelInvoke(e);
            continue;
        }
        // A rate shorter than the frame catches up with several calls in one frame.
        for (int guard = 0; guard < 1000 && !e.cancelled && _clock.time + kTimeEpsilon >= e.due; ++guard) {
            if (e.rate > 0)
                e.due += e.rate;
            else
                CancelInvoke(e);
            Isolate(e.host, "invoked call", e.fn);  // entries stay put until the end of the frame
            if (!e.hostLife->alive) CancelInvoke(e);
        }
    }
}

// ---------------------------------------------------------------------------------------

void Destroy(Object* target, float delay) {
    if (target) Runtime::Current().Destroy(*target, delay);
}

}  // namespace Engine
