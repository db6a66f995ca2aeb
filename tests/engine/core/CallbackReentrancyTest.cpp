// Callbacks that destroy, create, re-parent, deactivate or load scenes while the engine is
// in the middle of a lifecycle pass over the very objects they touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

using Calls = std::vector<std::string>;

// Drives the engine from inside its own lifecycle callbacks and checks the order of calls that
// results. A Recorder appends "<label>.<callback>" to g_calls and then runs the matching entry of
// g_hooks, so a test picks the moment at which it destroys, creates, moves or loads something.
// Tests register hooks first, then create objects and step frames, and finally read the log
// through CallsOf and EnabledByCallbacks. Both globals outlive a single test, so the fixture
// empties them, and loops over cases empty them again before reusing a label.
Calls g_calls;                                                   // "<label>.<callback>", in call order
// The key must match the recorded text exactly. As the call is logged before its hook runs,
// whatever the hook sets off appears later in g_calls than the call that caused it.
std::map<std::string, std::function<void(Behaviour&)>> g_hooks;  // run right after that call is recorded

// Records its lifecycle calls under a label (its object's name unless given) and runs the
// hook registered for "<label>.<callback>". The per-frame callbacks are only hooked.
class Recorder : public Behaviour {
public:
    // An empty label means the object's name is looked up at call time; a given label tells apart
    // several Recorders on one object.
    explicit Recorder(std::string label = {}) : _label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // The per-frame callbacks stay out of the log, so expected sequences do not depend on how many
    // frames a test steps.
    void FixedUpdate() override { Hook("FixedUpdate"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // On an object named "a", an unlabelled Recorder gives "a.Awake", while one labelled "k" gives
    // "k.Awake".
    std::string Key(const char* what) const { return (_label.empty() ? GetGameObject().Name() : _label) + "." + what; }
    void Note(const char* what) {
        g_calls.push_back(Key(what));
        Hook(what);
    }
    void Hook(const char* what) {
        if (auto it = g_hooks.find(Key(what)); it != g_hooks.end()) {
            // The copy also keeps the captures alive when a hook erases its own map entry, as the
            // deactivation test does; calling through the iterator would destroy the function
            // while it runs.
            auto hook = it->second;  // the hook may replace itself
            hook(*this);
        }
    }
    std::string _label;
};

// The callbacks one label received, in order, without the label.
Calls CallsOf(const std::string& label) {
    Calls out;
    // The dot is part of the prefix, so label "a" accepts "a.Awake" but not "added.Awake".
    // Position 0 limits rfind to the start of the string, and substr then drops the label and the
    // dot.
    for (const auto& call : g_calls)
        if (call.rfind(label + ".", 0) == 0) out.push_back(call.substr(label.size() + 1));
    return out;
}

// OnEnable and OnDisable alternate, starting with OnEnable; true when the last was OnEnable.
bool EnabledByCallbacks(const std::string& label) {
    // A label with no calls at all counts as disabled, which suits objects that never woke.
    bool enabled = false;
    for (const auto& call : CallsOf(label)) {
        if (call == "OnEnable") {
            EXPECT_FALSE(enabled) << label << " got OnEnable twice";
            enabled = true;
        } else if (call == "OnDisable") {
            EXPECT_TRUE(enabled) << label << " got OnDisable without OnEnable";
            enabled = false;
        }
    }
    return enabled;
}

class CallbackReentrancyTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
        g_hooks.clear();
    }
    void TearDown() override {
        // Hooks capture locals of the test body by reference, and those are gone by now. They are
        // dropped before the base teardown so that no callback it may trigger can reach them.
        g_hooks.clear();
        EngineFixture::TearDown();
    }
};

// One pass per callback, with the same object name each time. Whichever callback asks for the
// destruction, the log must begin with Awake, end with a single OnDestroy and leave no OnEnable
// unmatched.
TEST_F(CallbackReentrancyTest, DestroyingAnObjectFromEachOfItsOwnCallbacks) {
    for (const std::string when : {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(when);
        g_calls.clear();
        g_hooks.clear();
        g_hooks["a." + when] = [](Behaviour& b) { Destroy(b.GetGameObject()); };
        // A Ref is needed because the object may die in the first frame, as in the Update pass;
        // the tests of object below would not work on a plain reference.
        Ref<GameObject> object(GameObject::Create("a"));
        object->AddComponent<Recorder>();
        StepFrames(1);
        // OnDisable and OnDestroy do not come up by themselves in a running object, so these two
        // lines provoke them. In the OnDestroy pass the hook asks for destruction a second time
        // from within it, and the count below must still be 1.
        if (object && when == "OnDisable") object->SetActive(false);
        if (object && when == "OnDestroy") Destroy(object.Get());
        StepFrames(2);
        EXPECT_FALSE(object);
        const Calls calls = CallsOf("a");
        EXPECT_EQ(calls.front(), "Awake");
        EXPECT_EQ(calls.back(), "OnDestroy");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnDestroy"), 1);
        EXPECT_FALSE(EnabledByCallbacks("a"));
    }
}

// The killer's Update requests the destruction, and two samples of the Ref follow in that same
// frame: right after Destroy, and later in the watcher's LateUpdate. Both must be true, and the
// Ref must be dead once the frame has ended.
TEST_F(CallbackReentrancyTest, DestroyedObjectStaysAliveUntilTheEndOfTheFrame) {
    auto& target = GameObject::Create("target");
    target.AddComponent<Recorder>();
    Ref<GameObject> ref(target);
    std::vector<bool> aliveAt;
    g_hooks["killer.Update"] = [&](Behaviour&) {
        Destroy(ref.Get());
        aliveAt.push_back(bool(ref));
    };
    g_hooks["watcher.LateUpdate"] = [&](Behaviour&) { aliveAt.push_back(bool(ref)); };
    GameObject::Create("killer").AddComponent<Recorder>();
    GameObject::Create("watcher").AddComponent<Recorder>();
    StepFrames(1);
    EXPECT_EQ(aliveAt, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(CallsOf("target"), (Calls{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
}

TEST_F(CallbackReentrancyTest, ObjectCreatedAndDestroyedInOneFrameNeverStarts) {
    Ref<GameObject> made;
    g_hooks["maker.Update"] = [&](Behaviour&) {
        // IsNull tells a Ref that was never set from one whose object has died. In frame 2 the
        // object is dead but the Ref is not null, so nothing new is made; otherwise the log would
        // hold a second Awake.
        if (made.IsNull()) made = GameObject::Create("made");
        if (made) made->AddComponent<Recorder>();
    };
    // The object is destroyed while AddComponent is still enabling it, during the maker's Update.
    // Its Start would be due in the next frame, which it does not live to see.
    g_hooks["made.OnEnable"] = [](Behaviour& b) { Destroy(b.GetGameObject()); };
    GameObject::Create("maker").AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_FALSE(made);
    EXPECT_EQ(CallsOf("made"), (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(CallbackReentrancyTest, ComponentAddedFromAwakeWakesInsideThatCall) {
    g_hooks["a.Awake"] = [](Behaviour& b) { b.GetGameObject().AddComponent<Recorder>("added"); };
    GameObject::Create("a").AddComponent<Recorder>();
    // The added component is woken and enabled before the hook returns, so both of its calls fall
    // between a.Awake and a.OnEnable. Start still waits for a frame.
    EXPECT_EQ(g_calls, (Calls{"a.Awake", "added.Awake", "added.OnEnable", "a.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(CallsOf("added").back(), "Start");
}

// Whatever a destruction callback does, what is dying is never woken or enabled again, so
// every OnEnable keeps its OnDisable.
TEST_F(CallbackReentrancyTest, NothingDyingWakesOrEnablesAgain) {
    struct Case {
        const char* name;
        // Key into g_hooks. The component under test is labelled "k", so its calls stay apart from
        // those of "late", which the first case adds to the same object.
        const char* hook;
        std::function<void(Behaviour&)> action;
        bool destroyObject;  // else only the component
    };
    const Case cases[] = {
        {"component added to a dying object", "k.OnDestroy", [](Behaviour& b) { b.GetGameObject().AddComponent<Recorder>("late"); }, true},
        {"dying component re-enabled", "k.OnDisable",
         [](Behaviour& b) {
             // Switching off first makes the following switch-on a real change of state instead of
             // a repeat of the current one. The activity cases below do the same with SetActive.
             b.SetEnabled(false);
             b.SetEnabled(true);
         },
         false},
        {"object of a dying component re-activated", "k.OnDisable",
         [](Behaviour& b) {
             b.GetGameObject().SetActive(false);
             b.GetGameObject().SetActive(true);
         },
         false},
        {"dying object re-activated", "k.OnDisable",
         [](Behaviour& b) {
             b.GetGameObject().SetActive(false);
             b.GetGameObject().SetActive(true);
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        g_calls.clear();
        g_hooks.clear();
        g_hooks[test.hook] = test.action;
        auto& object = GameObject::Create("a");
        auto& k = object.AddComponent<Recorder>("k");
        if (test.destroyObject)
            Destroy(object);
        else
            Destroy(k);
        // Destroy above merely requests; the callbacks and the hooked action run when this frame
        // ends.
        StepFrames(1);
        // The action belongs to the destruction just checked, so it must not run again during the
        // cleanup below.
        g_hooks.clear();
        EXPECT_TRUE(CallsOf("late").empty());
        EXPECT_EQ(CallsOf("k").back(), "OnDestroy");
        EXPECT_FALSE(EnabledByCallbacks("k"));
        // Destroying just the component leaves its object alive. It is removed here so that the
        // next case starts without it.
        if (!test.destroyObject) Destroy(object);
        StepFrames(1);
    }
}

TEST_F(CallbackReentrancyTest, InstantiateInsideOnDestroyMakesALiveObject) {
    auto prefab = Prefab<Recorder>("Spark", []() -> Recorder& { return GameObject::Create("spark").AddComponent<Recorder>(); });
    Ref<Recorder> spark;
    // The hook runs at the end of the first frame, after the Starts of that frame. The new object
    // is therefore awake and enabled at once but gets its Start in the second frame.
    g_hooks["a.OnDestroy"] = [&](Behaviour&) { spark = Instantiate(prefab); };
    Destroy(GameObject::Create("a").AddComponent<Recorder>().GetGameObject());
    StepFrames(1);
    ASSERT_TRUE(spark);
    EXPECT_EQ(CallsOf("spark"), (Calls{"Awake", "OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(CallsOf("spark").back(), "Start");
}

// Two changes are tried while the tree is dying. Moving the child out must not save it or give the
// keeper a child, and an object created under the dying parent must come out alive at the root,
// since joining the tree would doom it.
TEST_F(CallbackReentrancyTest, HierarchyOfADyingTreeDoesNotChange) {
    auto& parent = GameObject::Create("parent");
    parent.AddComponent<Recorder>();
    auto& child = GameObject::Create("child", &parent.GetTransform());
    child.AddComponent<Recorder>();
    auto& keeper = GameObject::Create("keeper");
    // madeUnder starts null and is filled by the hook, so the later ASSERT_TRUE also shows that
    // the hook ran.
    Ref<GameObject> childRef(child), madeUnder;
    // One callback moves a dying child out, another makes a child under the dying parent.
    g_hooks["child.OnDisable"] = [&](Behaviour& b) { b.GetTransform().SetParent(&keeper.GetTransform()); };
    g_hooks["parent.OnDestroy"] = [&](Behaviour& b) { madeUnder = GameObject::Create("made under", &b.GetTransform()); };
    Destroy(parent);
    StepFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(keeper.GetTransform().ChildCount(), 0);
    ASSERT_TRUE(madeUnder);
    EXPECT_EQ(madeUnder->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "being destroyed"));
    // The keeper and the object made during the destruction are both still alive, so the test
    // removes them itself.
    Destroy(keeper);
    Destroy(madeUnder.Get());
    StepFrames(1);
}

// A cascade started by SetActive(false) while one of its OnDisable callbacks changes the
// hierarchy: every object ends with its callbacks agreeing with its activity.
TEST_F(CallbackReentrancyTest, DeactivationCascadeFollowsChangesMadeByItsCallbacks) {
    struct Case {
        const char* name;
        const char* deactivate;  // which object SetActive(false) is called on
        // Run once per case, from the child's first OnDisable, when the cascade is partly done.
        std::function<void(GameObject& parent, Behaviour& child)> inChildOnDisable;
    };
    const Case cases[] = {
        {"child moved out to the root", "parent", [](GameObject&, Behaviour& c) { c.GetTransform().SetParent(nullptr); }},
        {"parent reactivated", "parent", [](GameObject& p, Behaviour&) { p.SetActive(true); }},
        {"parent deactivated by its child", "child", [](GameObject& p, Behaviour&) { p.SetActive(false); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        g_calls.clear();
        g_hooks.clear();
        auto& parent = GameObject::Create("parent");
        parent.AddComponent<Recorder>();
        auto& child = GameObject::Create("child", &parent.GetTransform());
        child.AddComponent<Recorder>();
        auto& grandchild = GameObject::Create("grandchild", &child.GetTransform());
        grandchild.AddComponent<Recorder>();
        g_hooks["child.OnDisable"] = [&](Behaviour& b) {
            // The entry goes before the action runs, because the action may enable the child again
            // and a later OnDisable would then repeat it. Hook runs a copy, so the captures used
            // on the next line stay valid.
            g_hooks.erase("child.OnDisable");
            test.inChildOnDisable(parent, b);
        };
        (std::string(test.deactivate) == "parent" ? parent : child).SetActive(false);
        // The expected state is read from the hierarchy rather than listed per case. When the
        // child moves to the root, for example, the parent is inactive but child and grandchild
        // are active again, so their last callback must be OnEnable.
        for (GameObject* o : {&parent, &child, &grandchild}) EXPECT_EQ(EnabledByCallbacks(o->Name()), o->ActiveInHierarchy()) << o->Name();
        Destroy(parent);
        // In the first case the child is no longer under the parent, so destroying the parent
        // would not take it along. In the other cases this is a second request for an object
        // already due to die.
        Destroy(child);
        StepFrames(1);
    }
}

// The first component's Awake switches the object off. That holds back its own OnEnable and the
// whole wake-up of the second component until the object is activated.
TEST_F(CallbackReentrancyTest, AwakeThatDeactivatesItsObjectDefersTheOthers) {
    auto prefab = Prefab<GameObject>("Pair", []() -> GameObject& {
        auto& object = GameObject::Create("pair");
        object.AddComponent<Recorder>("first");
        object.AddComponent<Recorder>("second");
        return object;
    });
    g_hooks["first.Awake"] = [](Behaviour& b) { b.GetGameObject().SetActive(false); };
    GameObject& pair = Instantiate(prefab);
    EXPECT_EQ(g_calls, (Calls{"first.Awake"}));
    g_hooks.clear();
    pair.SetActive(true);
    // The first component is not woken twice; it picks up at OnEnable. The second is woken and
    // enabled after that, in the order in which they were added.
    EXPECT_EQ(g_calls, (Calls{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(CallbackReentrancyTest, SceneUnloadAlsoTakesObjectsMadeByItsCallbacks) {
    SceneManager::RegisterScene("first", [] { GameObject::Create("old").AddComponent<Recorder>(); });
    SceneManager::RegisterScene("second", [] {});
    Ref<Recorder> litter;
    // This runs while the second load is clearing away the old scene, so the new object appears
    // after the destruction has begun. It must go with the old scene and not leak into "second".
    g_hooks["old.OnDestroy"] = [&](Behaviour&) { litter = GameObject::Create("litter").AddComponent<Recorder>(); };
    SceneManager::LoadScene("first");
    // No frame is stepped between the loads, as a load outside a frame and outside callbacks acts
    // at once. That is why the litter has no Start in its log.
    SceneManager::LoadScene("second");
    EXPECT_FALSE(litter);
    EXPECT_EQ(CallsOf("litter"), (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
    StepFrames(2);
    // The argument true includes inactive objects, so a leftover that was merely switched off
    // would be found as well.
    EXPECT_TRUE(FindObjectsOfType<Recorder>(true).empty());
}

TEST_F(CallbackReentrancyTest, RuntimeTeardownAlsoTakesObjectsMadeByItsCallbacks) {
    Ref<Recorder> litter;
    g_hooks["old.OnDestroy"] = [&](Behaviour&) { litter = GameObject::Create("litter").AddComponent<Recorder>(); };
    {
        // The closing brace destroys this runtime, and with it "old", whose OnDestroy creates the
        // litter during the teardown itself. The hook and the Ref live outside the scope, so they
        // are still usable then.
        Runtime inner;
        GameObject::Create("old").AddComponent<Recorder>();
    }
    EXPECT_FALSE(litter);
    EXPECT_EQ(CallsOf("litter"), (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

// Outside a frame a load normally happens at once; asked for from inside a callback it
// waits for the next frame, so the objects the engine is walking stay valid.
TEST_F(CallbackReentrancyTest, SceneLoadFromACallbackOutsideAFrameWaitsForTheNextFrame) {
    SceneManager::RegisterScene("empty", [] {});
    SceneManager::RegisterScene("next", [] { GameObject::Create("next").AddComponent<Recorder>(); });
    struct Case {
        const char* name;
        std::function<Ref<GameObject>()> trigger;  // returns an object of the old scene
    };
    const Case cases[] = {
        {"Awake inside Create",
         [] {
             // Hooks are registered inside the trigger because the loop clears the table just
             // before calling it.
             g_hooks["boot.Awake"] = [](Behaviour&) { SceneManager::LoadScene("next"); };
             // AddComponent returns a reference after Awake has already asked for the load. Using
             // it here works because the load has not yet taken the object away.
             return Ref<GameObject>(GameObject::Create("boot").AddComponent<Recorder>().GetGameObject());
         }},
        {"OnDisable inside a SetActive cascade",
         [] {
             auto& root = GameObject::Create("root");
             GameObject::Create("first", &root.GetTransform()).AddComponent<Recorder>();
             GameObject::Create("second", &root.GetTransform()).AddComponent<Recorder>();
             g_hooks["first.OnDisable"] = [](Behaviour&) { SceneManager::LoadScene("next"); };
             root.SetActive(false);
             // The load is requested by the first child, so this shows that the cascade carried on
             // and still reached its sibling.
             EXPECT_EQ(CallsOf("second").back(), "OnDisable");
             return Ref<GameObject>(root);
         }},
        {"OnApplicationFocus",
         [] {
             struct FocusLoader : Behaviour {
                 void OnApplicationFocus(bool) override { SceneManager::LoadScene("next"); }
             };
             auto& object = GameObject::Create("focus");
             object.AddComponent<FocusLoader>();
             // With two loaders the walk has to go on to another component after the first has
             // asked for the load, and the scene ends up requested twice.
             object.AddComponent<FocusLoader>();
             Application::NotifyFocus(false);
             return Ref<GameObject>(object);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Called outside any callback, this takes effect at once and removes the previous case's
        // objects. The log is cleared afterwards so that their closing calls do not count.
        SceneManager::LoadScene("empty");
        g_calls.clear();
        g_hooks.clear();
        Ref<GameObject> old = test.trigger();
        EXPECT_TRUE(old);
        EXPECT_EQ(CallsOf("next"), Calls{});
        StepFrames(1);
        EXPECT_FALSE(old);
        // Start is included because the waiting load is carried out before the Starts of that
        // frame. A load requested from Update is built at the end of the frame instead and gets
        // its Start one frame later.
        EXPECT_EQ(CallsOf("next"), (Calls{"Awake", "OnEnable", "Start"}));
    }
}

TEST_F(CallbackReentrancyTest, SceneLoadRequestedTwiceInAFrameBuildsOnlyTheLast) {
    int firstBuilds = 0;
    SceneManager::RegisterScene("start", [] { GameObject::Create("loader").AddComponent<Recorder>(); });
    SceneManager::RegisterScene("first", [&] { ++firstBuilds; });
    SceneManager::RegisterScene("second", [] { GameObject::Create("second").AddComponent<Recorder>(); });
    SceneManager::LoadScene("start");
    g_hooks["loader.Update"] = [](Behaviour&) {
        SceneManager::LoadScene("first");
        SceneManager::LoadScene("second");
    };
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "second");
    // The builder of "first" must not run at all; a later request replaces the pending one instead
    // of queueing behind it.
    EXPECT_EQ(firstBuilds, 0);
    EXPECT_EQ(CallsOf("second"), (Calls{"Awake", "OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(CallsOf("second").back(), "Start");
}

// A helper that walks every component (here through the focus notification) from inside
// Update must not reorder the Update pass that is running.
TEST_F(CallbackReentrancyTest, WalkingAllComponentsDuringUpdateKeepsTheUpdatePass) {
    struct Counter : Behaviour {
        int updates = 0;
        std::function<void()> onUpdate;
        void Update() override {
            ++updates;
            if (onUpdate) onUpdate();
        }
    };
    struct EarlyCounter : Counter {
        // Sorts ahead of the plain Counters, so placing it in the list would shift all of them by
        // one.
        int ExecutionOrder() const override { return -10; }
    };
    auto& a = GameObject::Create("a").AddComponent<Counter>();
    auto& x = GameObject::Create("x").AddComponent<Counter>();
    auto& b = GameObject::Create("b").AddComponent<Counter>();
    // Suppose the list a, x, b became early, a, x, b while x is being updated. The next position,
    // 2, would then hold x again, giving x two updates; the counts of 1 below rule that out.
    x.onUpdate = [] {
        GameObject::Create("early").AddComponent<EarlyCounter>();
        Application::NotifyFocus(true);
    };
    StepFrames(1);
    x.onUpdate = nullptr;
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(x.updates, 1);
    EXPECT_EQ(b.updates, 1);
}

TEST_F(CallbackReentrancyTest, FailedSceneBuilderIsReportedAndTheFrameGoesOn) {
    AllowCaughtExceptions();
    SceneManager::RegisterScene("start", [] { GameObject::Create("loader").AddComponent<Recorder>(); });
    SceneManager::RegisterScene("broken", [] {
        // Built before the throw, this object stays in the scene and is woken, unlike the objects
        // of a failing prefab factory.
        GameObject::Create("built").AddComponent<Recorder>();
        throw std::runtime_error("bad scene data");
    });
    SceneManager::LoadScene("start");
    g_hooks["loader.Update"] = [](Behaviour&) { SceneManager::LoadScene("broken"); };
    EXPECT_NO_THROW(StepFrames(1));
    // The scene becomes the active one even though its builder did not finish.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "broken");
    EXPECT_EQ(CaughtExceptions().size(), 1u);
    EXPECT_EQ(CallsOf("built"), (Calls{"Awake", "OnEnable"}));  // what was built runs
}

TEST_F(CallbackReentrancyTest, FailedPrefabFactoryLeavesNothingBehind) {
    auto prefab = Prefab<Recorder>("Broken", []() -> Recorder& {
        auto& root = GameObject::Create("broken");
        GameObject::Create("broken child", &root.GetTransform()).AddComponent<Recorder>();
        throw std::runtime_error("bad prefab");
    });
    EXPECT_THROW(Instantiate(prefab), std::runtime_error);
    // A second attempt must fail in the same way, so no half-built template is kept from the
    // first.
    EXPECT_THROW(prefab.Template(), std::runtime_error);
    StepFrames(1);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // The child already carried a Recorder when the factory threw. An empty log means it was
    // removed without ever being woken, and so without OnDestroy either.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(SceneManager::GetActiveScene().Objects().empty());
}

TEST_F(CallbackReentrancyTest, RethrownExceptionLeavesTheRuntimeBetweenFrames) {
    AllowCaughtExceptions();
    GetRuntime().SetExceptionPolicy(ExceptionPolicy::Rethrow);
    g_hooks["thrower.FixedUpdate"] = [](Behaviour&) { throw std::runtime_error("boom"); };
    GameObject::Create("thrower").AddComponent<Recorder>();
    EXPECT_THROW(StepFrames(2), std::runtime_error);  // the first fixed step is in frame 2
    // The exception leaves from the middle of a fixed step, so the marks for being in a frame and
    // in a fixed step must be undone on the way out, and DeltaTime must read the length of a
    // frame.
    EXPECT_FALSE(GetRuntime().InFrame());
    EXPECT_FALSE(Time::InFixedTimeStep());
    EXPECT_FLOAT_EQ(Time::DeltaTime(), static_cast<float>(FrameSeconds()));
}

}  // namespace
