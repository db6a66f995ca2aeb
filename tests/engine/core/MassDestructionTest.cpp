// Destroying a runner's sector (hundreds of nested targets with routines and scheduled
// calls) from inside a routine, a scheduled call and a bus handler; routine handles after
// their slot is reused; which callbacks the frame passes call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reactive/MessageBroker.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

int g_destroyedTargets = 0;

// A slice target: it updates, idles in a routine and has calls scheduled.
class Target : public Behaviour {
public:
    int updates = 0;
    int pulses = 0;
    std::function<void()> onDestroy;
    void Start() override {
        StartCoroutine(Idle());
        Invoke("expire", 60.0f, [] {});
        InvokeRepeating("pulse", 0.05f, 0.05f, [this] { ++pulses; });
    }
    void Update() override { ++updates; }
    void OnDestroy() override {
        ++g_destroyedTargets;
        if (onDestroy) onDestroy();
    }
    Routine Idle() {
        for (;;) co_await WaitForSeconds(0.25f);
    }
};

struct SectorCleared {
    int sector = 0;
};

// A root, `rows` rows of 25 targets (each with a collider), each target holding a smaller
// target: 50 * rows targets.
struct Sector {
    Ref<GameObject> root;
    std::vector<Ref<Target>> targets;
    std::vector<Ref<GameObject>> objects;
};

Sector BuildSector(const std::string& name, int rows) {
    Sector sector;
    GameObject& root = GameObject::Create(name);
    sector.root = root;
    sector.objects.emplace_back(root);
    for (int r = 0; r < rows; ++r) {
        GameObject& row = GameObject::Create("row", &root.GetTransform());
        sector.objects.emplace_back(row);
        for (int t = 0; t < 25; ++t) {
            GameObject& target = GameObject::Create("target", &row.GetTransform());
            target.GetTransform().SetPosition(Vector3(static_cast<float>(t), 0, static_cast<float>(r)));
            target.AddComponent<BoxCollider>().SetSize(Vector3(0.5f));
            GameObject& shard = GameObject::Create("shard", &target.GetTransform());
            sector.targets.emplace_back(target.AddComponent<Target>());
            sector.targets.emplace_back(shard.AddComponent<Target>());
            sector.objects.emplace_back(target);
            sector.objects.emplace_back(shard);
        }
    }
    return sector;
}

// Runs the destruction of sectors in a routine of its own.
class Clearer : public Behaviour {
public:
    std::function<void()> clear;
    int framesAfter = 0;
    Routine ClearNextFrame() {
        co_await NextFrame();
        clear();
        for (;;) {
            co_await NextFrame();
            ++framesAfter;
        }
    }
};

class MassDestructionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_destroyedTargets = 0;
    }
};

TEST_F(MassDestructionTest, SectorsDestroyedFromARoutineAnInvokeAndABusHandlerLeaveEverythingSound) {
    struct Case {
        const char* name;
        // Makes `clear` run inside a frame the way the case says.
        std::function<void(Clearer&, std::function<void()> clear)> arrange;
    };
    const Case cases[] = {
        {"routine",
         [](Clearer& clearer, std::function<void()> clear) {
             clearer.clear = std::move(clear);
             clearer.StartCoroutine(clearer.ClearNextFrame());
         }},
        {"invoke", [](Clearer& clearer, std::function<void()> clear) { clearer.Invoke("clear", 0.05f, std::move(clear)); }},
        {"bus handler",
         [](Clearer& clearer, std::function<void()> clear) {
             MessageBroker::Default().Receive<SectorCleared>().Subscribe([clear](const SectorCleared&) { clear(); });
             clearer.Invoke("announce", 0.05f, [] { MessageBroker::Default().Publish(SectorCleared{1}); });
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SceneManager::RegisterScene(std::string("sectors ") + test.name, [] {});
        SceneManager::LoadScene(std::string("sectors ") + test.name);
        MessageBroker::Default().Clear();
        g_destroyedTargets = 0;

        Sector first = BuildSector("first", 4);    // 200 targets, destroyed by the callback
        Sector second = BuildSector("second", 4);  // destroyed from a dying target's OnDestroy
        const size_t dying = first.targets.size() + second.targets.size();
        first.targets[7]->onDestroy = [&] { Destroy(second.root.Get()); };
        // A few targets are also destroyed on their own in the same frame, some twice.
        Sector next;
        Clearer& clearer = GameObject::Create("clearer").AddComponent<Clearer>();
        test.arrange(clearer, [&] {
            Destroy(first.root.Get());
            for (size_t i = 0; i < first.targets.size(); i += 37) {
                Destroy(first.targets[i]->GetGameObject());
                Destroy(*first.targets[i]);
            }
            next = BuildSector("next", 2);  // the runner spawns the next sector at once
        });
        StepFrames(1);  // every target starts: routines and invokes are running
        StepFrames(3);

        ASSERT_TRUE(next.root) << "the clearing callback did not run";
        EXPECT_EQ(g_destroyedTargets, static_cast<int>(dying));
        for (const Sector* sector : {&first, &second}) {
            for (const Ref<Target>& target : sector->targets) EXPECT_FALSE(target);
            for (const Ref<GameObject>& object : sector->objects) EXPECT_FALSE(object);
        }
        // Only the live remain listed, and later frames run them.
        const size_t live = next.objects.size() + 1;
        EXPECT_EQ(SceneManager::GetActiveScene().Objects().size(), live);
        EXPECT_EQ(FindObjectsOfType<Target>(true).size(), next.targets.size());
        EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 1000).size(), next.targets.size() / 2);
        const int nextUpdates = next.targets[0]->updates, nextPulses = next.targets.back()->pulses;
        StepSeconds(0.5);
        EXPECT_GT(next.targets[0]->updates, nextUpdates);
        EXPECT_GT(next.targets.back()->pulses, nextPulses);
        EXPECT_TRUE(next.targets.back()->IsInvoking("expire"));
        EXPECT_FALSE(clearer.IsInvoking("clear"));
        const size_t clearerRoutines = std::string(test.name) == "routine" ? 1 : 0;
        EXPECT_EQ(GetRuntime().RunningRoutineCount(), next.targets.size() + clearerRoutines);
        if (clearerRoutines) {
            EXPECT_GT(clearer.framesAfter, 0);
        }
    }
}

TEST_F(MassDestructionTest, AnEndedRoutinesHandleNeverReachesTheRoutineThatReusesItsPlace) {
    struct Host : Behaviour {
        int ticks = 0;
        Routine Once() { co_await NextFrame(); }
        Routine Forever() {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    auto& host = GameObject::Create("host").AddComponent<Host>();
    const RoutineHandle ended = host.StartCoroutine(host.Once());
    StepFrames(2);  // it ended, and the end of the frame let its place go
    EXPECT_FALSE(GetRuntime().IsRoutineRunning(ended.id));
    const RoutineHandle later = host.StartCoroutine(host.Forever());
    EXPECT_NE(later.id, ended.id);
    host.StopCoroutine(ended);
    StepFrames(2);
    EXPECT_TRUE(GetRuntime().IsRoutineRunning(later.id));
    EXPECT_EQ(host.ticks, 3);
    host.StopCoroutine(later);
    EXPECT_FALSE(GetRuntime().IsRoutineRunning(later.id));
}

// A type is called for the per-frame callbacks it (or a base between it and Component)
// overrides, private overrides included; every component still starts before it updates.
namespace passes {
std::vector<std::string> calls;
struct Plain : Behaviour {};
struct Updating : Behaviour {
    void Update() override { calls.push_back("Updating.Update"); }
};
struct InheritsUpdate : Updating {};
struct Hidden : Behaviour {
private:
    void LateUpdate() override { calls.push_back("Hidden.LateUpdate"); }
    void FixedUpdate() override { calls.push_back("Hidden.FixedUpdate"); }
};
struct Starting : Behaviour {
    void Start() override { calls.push_back("Starting.Start"); }
};
static_assert(detail::CallbackMaskOf<Plain>() == 0);
static_assert(detail::CallbackMaskOf<Updating>() == kCallbackUpdate);
static_assert(detail::CallbackMaskOf<InheritsUpdate>() == kCallbackUpdate);
static_assert(detail::CallbackMaskOf<Hidden>() == (kCallbackLateUpdate | kCallbackFixedUpdate));
static_assert(detail::CallbackMaskOf<Starting>() == kCallbackStart);
}  // namespace passes

TEST_F(MassDestructionTest, FramePassesCallWhatEachTypeOverrides) {
    using namespace passes;
    calls.clear();
    SetFrameSeconds(0.02);  // one fixed step a frame
    GameObject::Create("plain").AddComponent<Plain>();
    GameObject::Create("inherits").AddComponent<InheritsUpdate>();
    GameObject::Create("hidden").AddComponent<Hidden>();
    GameObject::Create("starting").AddComponent<Starting>();
    StepFrames(1);
    // The first fixed step comes before any Start, so the hidden FixedUpdate waits a frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"Starting.Start", "Updating.Update", "Hidden.LateUpdate"}));
    calls.clear();
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Hidden.FixedUpdate", "Updating.Update", "Hidden.LateUpdate"}));
}

TEST_F(MassDestructionTest, ActiveInHierarchyFollowsActivationAndReparenting) {
    struct Watch : Behaviour {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& shown = GameObject::Create("shown");
    auto& child = GameObject::Create("child", &shown.GetTransform());
    auto& grandchild = GameObject::Create("grandchild", &child.GetTransform());
    auto& watch = grandchild.AddComponent<Watch>();

    child.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_EQ(watch.disables, 1);
    hidden.SetActive(true);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    grandchild.SetActive(false);
    child.GetTransform().SetParent(&shown.GetTransform());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());  // its own flag still holds it back
    EXPECT_TRUE(child.ActiveInHierarchy());
    grandchild.SetActive(true);
    shown.SetActive(false);
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    EXPECT_EQ(watch.enables, 4);
    EXPECT_EQ(watch.disables, 3);
}

}  // namespace
