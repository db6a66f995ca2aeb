#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

const std::string& RegisteredSceneName(int buildIndex);
const SceneBuilder& RegisteredSceneBuilder(int buildIndex);

namespace {

Runtime* g_current = nullptr;
// Delays arrive as floats; a microsecond of slack keeps 0.1f from missing the frame at 0.1 s.
constexpr double kTimeEpsilon = 1e-6;

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DemangledTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

bool ComesBefore(const Component* a, const Component* b) {
    if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
    return a->CreationSequence() < b->CreationSequence();
}

}  // namespace

struct Runtime::RoutineEntry {
    uint64_t id = 0;
    Behaviour* host = nullptr;
    std::shared_ptr<LifeToken> hostLife;
    Routine::Handle handle;
    uint64_t parentId = 0;
    bool finished = false;
    bool stopRequested = false;
};

struct Runtime::InvokeEntry {
    Behaviour* host = nullptr;
    std::shared_ptr<LifeToken> hostLife;
    std::string key;
    double due = 0;
    double rate = 0;
    std::function<void()> fn;
    bool cancelled = false;
};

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
    for (auto& e : _routines)
        if (e->handle) e->handle.destroy();
    _routines.clear();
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
    RunUpdates();
    // 6. routines, invokes, delayed deliveries, tweens
    _step = FrameStep::Routines;
    RunRoutines(WaitKind::NextFrame);
    RunInvokes();
    RunServices(FramePhase::FrameDelayed);
    RunServices(FramePhase::Tweens);
    // 7. LateUpdate and the camera
    _step = FrameStep::LateUpdate;
    RunLateUpdates();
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
    // Never under a running pass: it indexes _components and must not see them move.
    if (_pendingComponents.empty() || _walkDepth > 0) return;
    std::stable_sort(_pendingComponents.begin(), _pendingComponents.end(), ComesBefore);
    const auto middle = static_cast<std::ptrdiff_t>(_components.size());
    _components.insert(_components.end(), _pendingComponents.begin(), _pendingComponents.end());
    _pendingComponents.clear();
    std::inplace_merge(_components.begin(), _components.begin() + middle, _components.end(), ComesBefore);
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
        MergePending();
        {
            DepthScope walk(_walkDepth);
            const size_t count = _components.size();
            for (size_t i = 0; i < count; ++i) {
                Component* c = _components[i];
                if (c->IsAlive() && c->HasStarted() && c->IsActiveAndEnabled()) Isolate(c, "FixedUpdate", [c] { c->FixedUpdate(); });
            }
        }
        RunServices(FramePhase::FixedTweens);
        RunServices(FramePhase::PhysicsStep);
        RunRoutines(WaitKind::FixedUpdate);
    }
    if (_clock.accumulator < 0) _clock.accumulator = 0;
}

void Runtime::RunStarts() {
    // Components created by a Start start in this same pass; repeat until none is left.
    bool startedAny = true;
    while (startedAny) {
        startedAny = false;
        MergePending();
        DepthScope walk(_walkDepth);
        const size_t count = _components.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = _components[i];
            if (!c->IsAlive() || c->_started || !c->_awoken || c->_startEligibleFrame > _clock.frameCount) continue;
            if (!c->IsActiveAndEnabled()) continue;
            c->_started = true;
            startedAny = true;
            Isolate(c, "Start", [c] { c->Start(); });
        }
    }
}

void Runtime::RunUpdates() {
    MergePending();
    DepthScope walk(_walkDepth);
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->IsAlive() && c->_started && c->IsActiveAndEnabled()) Isolate(c, "Update", [c] { c->Update(); });
    }
}

void Runtime::RunLateUpdates() {
    MergePending();
    DepthScope walk(_walkDepth);
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->IsAlive() && c->_started && c->IsActiveAndEnabled()) Isolate(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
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
    for (auto& timed : _timedDestroys) {
        if (timed.life->alive && timed.due <= _clock.time + kTimeEpsilon) {
            Destroy(*timed.target, 0);
            timed.life.reset();
        }
    }
    std::erase_if(_timedDestroys, [](const TimedDestroy& t) { return !t.life || !t.life->alive; });

    // Callbacks may destroy more; take the queue until it stays empty.
    while (!_destroyQueue.empty()) {
        _destroyBatch.swap(_destroyQueue);
        for (auto& [target, life] : _destroyBatch)
            if (life->alive) DestroyNow(*target);
        _destroyBatch.clear();
    }
    std::erase_if(_routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; });
    std::erase_if(_invokes, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
}

void Runtime::DestroyNow(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target))
        DestroyGameObjectNow(*object);
    else if (auto* component = dynamic_cast<Component*>(&target))
        DestroyComponentNow(*component);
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
        for (auto& c : o->_components) {
            StopRoutinesOf(*c);
            c->MarkDead();
        }
        o->MarkDead();
    }
    if (Transform* parent = root.GetTransform().Parent()) parent->DetachChild(&root.GetTransform());
    root.GetTransform()._parent = nullptr;

    // Forget the dead before their memory goes.
    auto dead = [](const Component* c) { return !c->IsAlive(); };
    std::erase_if(_components, dead);
    std::erase_if(_pendingComponents, dead);
    for (auto& invoke : _invokes)
        if (!invoke->hostLife->alive) invoke->cancelled = true;
    Scene& scene = root.GetScene();
    std::erase_if(scene._objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void Runtime::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    c._dying = true;
    if (!c.GetGameObject().GetScene().IsDormant()) {
        if (c._enabledCalled) DisableComponent(c);
        if (c._awoken) Isolate(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    StopRoutinesOf(c);
    c.MarkDead();
    std::erase(_components, &c);
    std::erase(_pendingComponents, &c);
    for (auto& invoke : _invokes)
        if (invoke->host == &c) invoke->cancelled = true;
    auto& owned = c.GetGameObject()._components;
    std::erase_if(owned, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Runtime::DestroySceneObjects(Scene& scene) {
    // Callbacks of the dying objects may make new ones in this scene; they go too, with
    // their callbacks, for a few rounds; anything still made after that goes silently.
    constexpr int kRoundsWithCallbacks = 8;
    std::vector<std::pair<GameObject*, std::shared_ptr<LifeToken>>> roots;
    for (int round = 0; !scene._objects.empty(); ++round) {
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

RoutineHandle Runtime::StartRoutine(Behaviour& host, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!host.IsAlive() || !host.GetGameObject().ActiveInHierarchy()) {
        handle.destroy();
        LogWarning("Coroutine couldn't be started because the game object '" + host.GetGameObject().Name() + "' is inactive!");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++_nextRoutineId;
    entry->host = &host;
    entry->hostLife = host.Life();
    entry->handle = handle;
    handle.promise().entryId = entry->id;
    RoutineEntry& ref = *entry;
    _routines.push_back(std::move(entry));
    ResumeEntry(ref);
    return {ref.id};
}

Runtime::RoutineEntry* Runtime::FindEntry(uint64_t id) {
    for (auto& e : _routines)
        if (e->id == id) return e.get();
    return nullptr;
}

bool Runtime::IsRoutineRunning(uint64_t id) const {
    for (auto& e : _routines)
        if (e->id == id) return !e->finished;
    return false;
}

size_t Runtime::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](auto& e) { return !e->finished; }));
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
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++_nextRoutineId;
    entry->host = parentEntry->host;
    entry->hostLife = parentEntry->hostLife;
    entry->handle = handle;
    entry->parentId = parentEntry->id;
    handle.promise().entryId = entry->id;
    RoutineEntry& ref = *entry;
    _routines.push_back(std::move(entry));
    BeginRoutineWait(parent, Wait(WaitKind::Child, 0, {}, ref.id));
    ResumeEntry(ref);
    // A child that ended at once lets the parent go straight on, unless the child's run
    // stopped the parent (it stopped it, or deactivated or destroyed their host).
    return !ref.finished || parentEntry->stopRequested;
}

// Marks a routine as running for a scope: a stop asked for meanwhile only flags it, so its
// frame is never destroyed while its code (or its wait's predicate) is on the stack.
struct Runtime::RunningScope {
    std::vector<RoutineEntry*>& stack;
    RunningScope(std::vector<RoutineEntry*>& s, RoutineEntry& e) : stack(s) { stack.push_back(&e); }
    ~RunningScope() { stack.pop_back(); }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

void Runtime::ResumeEntry(RoutineEntry& entry) {
    if (entry.finished || !entry.handle) return;
    {
        RunningScope running(_runningStack, entry);
        Isolate(entry.host, "routine", [&] { entry.handle.resume(); });
    }
    // The entry vector may have grown; `entry` itself is heap-stable.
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
    if (entry.handle) entry.handle.destroy();
    entry.handle = {};
    // Children of a routine end with it.
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry& other = *_routines[i];
        if (!other.finished && other.parentId == entry.id) {
            other.stopRequested = true;
            if (std::find(_runningStack.begin(), _runningStack.end(), &other) == _runningStack.end()) FinishEntry(other);
        }
    }
    if (!normal || entry.parentId == 0) return;
    RoutineEntry* parent = FindEntry(entry.parentId);
    if (!parent || parent->finished) return;
    if (std::find(_runningStack.begin(), _runningStack.end(), parent) != _runningStack.end()) return;  // still in await_suspend
    const RoutineWait& wait = parent->handle.promise().wait;
    if (wait.kind == WaitKind::Child && wait.child == entry.id) ResumeEntry(*parent);
}

void Runtime::StopRoutine(uint64_t id) {
    RoutineEntry* entry = FindEntry(id);
    if (!entry || entry->finished) return;
    entry->stopRequested = true;
    if (std::find(_runningStack.begin(), _runningStack.end(), entry) == _runningStack.end()) FinishEntry(*entry);
}

void Runtime::StopRoutinesOf(const Component& host) {
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry& e = *_routines[i];
        if (e.host != &host || e.finished) continue;
        e.stopRequested = true;
        if (std::find(_runningStack.begin(), _runningStack.end(), &e) == _runningStack.end()) FinishEntry(e);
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
                RunningScope running(_runningStack, e);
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
    _invokes.push_back(std::move(entry));
}

void Runtime::CancelInvokes(const Behaviour& host, const std::string* key) {
    for (auto& e : _invokes)
        if (e->host == &host && (!key || e->key == *key)) e->cancelled = true;
}

bool Runtime::HasInvoke(const Behaviour& host, const std::string& key) const {
    for (auto& e : _invokes)
        if (!e->cancelled && e->host == &host && e->key == key) return true;
    return false;
}

void Runtime::RunInvokes() {
    const size_t count = _invokes.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry& e = *_invokes[i];
        if (e.cancelled) continue;
        if (!e.hostLife->alive) {
            e.cancelled = true;
            continue;
        }
        // A rate shorter than the frame catches up with several calls in one frame.
        for (int guard = 0; guard < 1000 && !e.cancelled && _clock.time + kTimeEpsilon >= e.due; ++guard) {
            if (e.rate > 0)
                e.due += e.rate;
            else
                e.cancelled = true;
            Isolate(e.host, "invoked call", e.fn);  // entries stay put until the end of the frame
            if (!e.hostLife->alive) e.cancelled = true;
        }
    }
}

// ---------------------------------------------------------------------------------------

void Destroy(Object* target, float delay) {
    if (target) Runtime::Current().Destroy(*target, delay);
}

}  // namespace Engine
