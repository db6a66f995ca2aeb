// Lifecycle order, Start/Update rules, activation, destruction and exception isolation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Pins down the basic lifecycle rules: when callbacks run, in what order, and what activation,
// destruction, scene loads and exceptions do to them. Probes write "<tag>.<callback>" to the
// shared g_calls and count their starts and updates. Tests create objects, step frames and
// compare, often clearing the log midway so that the next comparison covers a single action. The
// fixture clears it before each test.
std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
    // AddComponent on an active object runs Awake and OnEnable before a test can set the tag, so
    // those calls are logged as "probe". In a scene builder waking comes later, and the tag set
    // there is already used.
    std::string tag = "probe";
    int updates = 0;
    int starts = 0;
    // Stays at -1 until Start has run.
    int64_t startFrame = -1;
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override {
        ++starts;
        startFrame = Time::FrameCount();
        g_calls.push_back(tag + ".Start");
    }
    void Update() override { ++updates; }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class EarlyProbe : public Probe {
public:
    int ExecutionOrder() const override { return -1; }
};

// Creates another probe from its Update, once.
class Spawner : public Behaviour {
public:
    // Also serves as the mark that the spawning is done.
    Probe* spawned = nullptr;
    void Update() override {
        if (!spawned) spawned = &GameObject::Create("spawned").AddComponent<Probe>();
    }
};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, CreationRunsAwakeAndOnEnableInsideTheCall) {
    auto& probe = GameObject::Create("a").AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    EXPECT_EQ(probe.starts, 0);
    StepFrames(1);
    EXPECT_EQ(probe.starts, 1);
    EXPECT_EQ(probe.updates, 1);  // Start comes before the first Update of the same frame
    StepFrames(2);
    EXPECT_EQ(probe.starts, 1);
    // One update in the first step and two in the next, while starts stays at 1.
    EXPECT_EQ(probe.updates, 3);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    auto& spawner = GameObject::Create("spawner").AddComponent<Spawner>();
    StepFrames(1);
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->starts, 0);
    EXPECT_EQ(spawner.spawned->updates, 0);
    StepFrames(1);
    EXPECT_EQ(spawner.spawned->starts, 1);
    // The first step is frame 1, in which the spawner's Update creates the probe; its Start falls
    // in frame 2, before its own first Update.
    EXPECT_EQ(spawner.spawned->startFrame, 2);
    EXPECT_EQ(spawner.spawned->updates, 1);
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto& object = GameObject::Create("a");
    object.SetActive(false);
    // Added to an object that is already inactive, so not even Awake runs. The two frames below
    // must not wake it either; activation does, inside the SetActive call.
    auto& probe = object.AddComponent<Probe>();
    StepFrames(2);
    EXPECT_TRUE(g_calls.empty());
    object.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(probe.starts, 1);
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.GetTransform());
    auto& grandchild = GameObject::Create("grandchild", &child.GetTransform());
    auto& p = parent.AddComponent<Probe>();
    auto& c = child.AddComponent<Probe>();
    auto& g = grandchild.AddComponent<Probe>();
    p.tag = "p";
    c.tag = "c";
    g.tag = "g";
    grandchild.SetActive(false);
    // Drops the calls made during setup, including the grandchild's OnDisable from the line above.
    g_calls.clear();

    parent.SetActive(false);
    // Parents come before children. The grandchild is missing because it was already off and so
    // has nothing to disable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Only the effective activity changed; the child's own setting is kept, which is what brings
    // it back with its parent.
    EXPECT_TRUE(child.ActiveSelf());
    g_calls.clear();

    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));  // grandchild stays off
    g_calls.clear();

    c.SetEnabled(false);
    parent.SetActive(false);
    parent.SetActive(true);
    // The first entry comes from SetEnabled. After that, toggling the parent reaches p alone, as a
    // disabled component gets neither OnDisable nor OnEnable from its object.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourNeitherStartsNorUpdates) {
    auto& probe = GameObject::Create("a").AddComponent<Probe>();
    probe.SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(probe.starts, 0);
    probe.SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(probe.starts, 1);
    EXPECT_EQ(probe.updates, 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& object = GameObject::Create("a");
    auto& probe = object.AddComponent<Probe>();
    Ref<Probe> dead(probe);
    Ref<GameObject> other(GameObject::Create("b"));
    StepFrames(1);
    // Requested between frames, so the destruction is carried out at the end of the next step.
    Destroy(object);
    EXPECT_TRUE(dead);  // still alive until the frame ends
    g_calls.clear();
    StepFrames(1);
    EXPECT_FALSE(dead);
    // A dead Ref compares equal to nullptr, yet it still remembers that it once had a target:
    // using it throws MissingReferenceError, whereas a Ref that was never set throws
    // NullReferenceError.
    EXPECT_TRUE(dead == nullptr);
    EXPECT_TRUE(other);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.OnDisable", "probe.OnDestroy"}));
    EXPECT_THROW(dead->updates++, MissingReferenceError);
    EXPECT_THROW(Ref<Probe>()->updates++, NullReferenceError);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsThatLong) {
    Ref<GameObject> object(GameObject::Create("a"));
    Destroy(object.Get(), 0.5f);
    // Half a second is bracketed from both sides: alive at 0.45, gone at 0.55. The margins keep
    // the result from hanging on the exact frame at which the delay runs out.
    StepSeconds(0.45);
    EXPECT_TRUE(object);
    StepSeconds(0.1);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    auto& parent = GameObject::Create("parent");
    Ref<Probe> child(GameObject::Create("child", &parent.GetTransform()).AddComponent<Probe>());
    Destroy(parent);
    StepFrames(1);
    EXPECT_FALSE(child);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto& object = GameObject::Create("a");
    auto& probe = object.AddComponent<Probe>();
    Destroy(probe);
    StepFrames(1);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(object.IsAlive());
    // What cannot be destroyed is refused at the call, with or without a delay, and never
    // comes back to fail a later frame.
    struct Asset : Object {};
    // Neither a GameObject nor a component, just a bare Object on the stack, which the engine must
    // not try to delete.
    Asset asset;
    for (float delay : {0.0f, 0.5f}) {
        EXPECT_THROW(Destroy(object.GetTransform(), delay), std::invalid_argument);
        EXPECT_THROW(Destroy(asset, delay), std::invalid_argument);
    }
    // Goes past the 0.5 second delay, so a refused request that had been queued all the same would
    // show up here.
    EXPECT_NO_THROW(StepSeconds(1));
    EXPECT_TRUE(object.IsAlive());
}

TEST_F(LifecycleTest, ExecutionOrderDecidesUpdateOrderThenCreationOrder) {
    struct Recorder : Behaviour {
        std::string name;
        void Update() override { g_calls.push_back(name); }
    };
    struct EarlyRecorder : Recorder {
        int ExecutionOrder() const override { return -5; }
    };
    auto& a = GameObject::Create("a").AddComponent<Recorder>();
    auto& b = GameObject::Create("b").AddComponent<EarlyRecorder>();
    auto& c = GameObject::Create("c").AddComponent<Recorder>();
    a.name = "a";
    b.name = "b";
    c.name = "c";
    g_calls.clear();
    StepFrames(1);
    // b runs first because -5 is lower than the default order; a and c share the default and
    // follow in order of creation.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(LifecycleTest, ExceptionInOneUpdateDoesNotStopTheNext) {
    AllowCaughtExceptions();
    GameObject::Create("thrower").AddComponent<Thrower>();
    // Created after the thrower with the same execution order, so its Update comes after the
    // exception in both frames.
    auto& probe = GameObject::Create("after").AddComponent<Probe>();
    StepFrames(2);
    EXPECT_EQ(probe.updates, 2);
    EXPECT_EQ(CaughtExceptions().size(), 2u);
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "boom"));
    // The message must name the object whose callback threw, not just the error text.
    EXPECT_TRUE(Logs().Contains("'thrower'"));
}

TEST_F(LifecycleTest, RethrowPolicyLetsTheExceptionOut) {
    AllowCaughtExceptions();
    GetRuntime().SetExceptionPolicy(ExceptionPolicy::Rethrow);
    GameObject::Create("thrower").AddComponent<Thrower>();
    EXPECT_THROW(StepFrames(1), std::runtime_error);
}

TEST_F(LifecycleTest, SceneLoadWakesInExecutionOrderAndStartsBeforeUpdate) {
    SceneManager::RegisterScene("first", [] {
        auto& late = GameObject::Create("late").AddComponent<Probe>();
        late.tag = "late";
        auto& early = GameObject::Create("early").AddComponent<EarlyProbe>();
        early.tag = "early";
        EXPECT_TRUE(g_calls.empty());  // nothing wakes while the scene is built
    });
    SceneManager::RegisterScene("second", [] { GameObject::Create("other").AddComponent<Probe>().tag = "other"; });
    SceneManager::LoadScene("first");
    // "early" was created second but wakes first, because of its lower execution order. A
    // component gets both Awake and OnEnable before the next one is woken.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "first");
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 0);
    g_calls.clear();
    StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Start", "late.Start"}));

    // Loading from inside a frame happens at its end; the old scene's objects go first.
    struct Loader : Behaviour {
        // Index 1 is "second", as scenes are numbered from 0 in the order they were registered.
        void Update() override { SceneManager::LoadScene(1); }
    };
    GameObject::Create("loader").AddComponent<Loader>();
    g_calls.clear();
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "second");
    // Removal begins with "late", the first object created, although "early" was the first to
    // wake.
    EXPECT_EQ(g_calls.front(), "late.OnDisable");
    // The new scene is woken within this same step, but its Start is left for the next frame.
    EXPECT_EQ(g_calls.back(), "other.OnEnable");
    // An unknown name or an index beyond the two registered scenes is refused at the call, not
    // when the load would take place.
    EXPECT_THROW(SceneManager::LoadScene("missing"), std::invalid_argument);
    EXPECT_THROW(SceneManager::LoadScene(7), std::out_of_range);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjects) {
    auto& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Probe>();
    hidden.SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    auto& shown = GameObject::Create("shown").AddComponent<Probe>();
    EXPECT_EQ(FindObjectOfType<Probe>(), &shown);
    // With true as argument the search counts the hidden probe too, hence 2.
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(LifecycleTest, RefsKeepTheirIdentityAfterDeath) {
    auto& a = GameObject::Create("a").AddComponent<Probe>();
    auto& b = GameObject::Create("b").AddComponent<Probe>();
    Ref<Probe> refA(a), refB(b), copyA = refA;
    // A Ref to a base type keeps the identity of its target, so it compares equal to the original
    // and can be turned back with As.
    Ref<Behaviour> base = refA;
    EXPECT_TRUE(base == refA);
    EXPECT_EQ(base.As<Probe>().Get(), &a);
    Destroy(a.GetGameObject());
    StepFrames(1);
    EXPECT_FALSE(copyA);
    // Equality does not fall back to comparing null pointers; the two copies still stand for the
    // same former object.
    EXPECT_TRUE(copyA == refA);  // same identity, both dead
    EXPECT_TRUE(refB);
    EXPECT_EQ(copyA.Get(), nullptr);
}

TEST_F(LifecycleTest, FocusAndQuitReachAwakeComponents) {
    struct AppProbe : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto& probe = GameObject::Create("a").AddComponent<AppProbe>();
    Application::NotifyFocus(false);
    Application::Quit();
    // The second call must not notify the components again, so "quit" appears once in the list.
    Application::Quit();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"blur", "quit"}));
    EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
