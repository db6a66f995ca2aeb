// The start-up sequence: groups, phases, bindings, the initialized event, a second constructor.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "game/core/ManagerConstructor.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/state.h"
#include "game/state/GameManager.h"
#include "support/GameFixture.h"

using namespace KovrenCore;
using KovrenTesting::GameFixture;

namespace {

// Loads scenes holding a ManagerConstructor and checks the start-up it drives. Probe managers and
// a bindings asset write each phase they reach into this shared log, which is then compared with
// the expected sequence. The initial group is copied and taken through its phases first, then the
// secondary group, then the bindings, and last the game manager's initialized event. The log is
// global, so it must be emptied before each start-up under test.
std::vector<std::string> g_log;

class InitialProbe : public ManagerBase {
public:
    // Tells whether a secondary manager could be found while this one was being constructed: false
    // when it comes from a prefab, true when it already stands in the scene.
    bool sawSecondaryInConstruct = false;
    void Awake() override { g_log.push_back("initial.Awake"); }
    // Only declared here, because the body looks up SecondaryProbe, which is defined further down.
    void Construct() override;
    void StartInitialization() override { g_log.push_back("initial.Start"); }
    void EndInitialization() override { g_log.push_back("initial.End"); }
};

class SecondaryProbe : public ManagerBase {
public:
    // Expected to be true, since the initial group has finished all its phases before this group
    // is constructed.
    bool sawInitialInConstruct = false;
    void Construct() override {
        g_log.push_back("secondary.Construct");
        sawInitialInConstruct = static_cast<bool>(Singleton::Get<InitialProbe>());
    }
    void StartInitialization() override { g_log.push_back("secondary.Start"); }
    void EndInitialization() override { g_log.push_back("secondary.End"); }
};

void InitialProbe::Construct() {
    g_log.push_back("initial.Construct");
    sawSecondaryInConstruct = static_cast<bool>(Singleton::Get<SecondaryProbe>());
}

class FailingProbe : public ManagerBase {
public:
    // Names the phase that throws. The prefab's factory sets it before returning the probe, so it
    // is in place when Construct runs.
    const char* failIn = "Construct";
    void Construct() override { Step("Construct"); }
    void StartInitialization() override { Step("Start"); }
    void EndInitialization() override { Step("End"); }

private:
    void Step(const std::string& phase) {
        // Logged before the throw, so the failing phase itself still appears in the log.
        g_log.push_back("failing." + phase);
        // One side is a std::string, so this compares the text and not the pointers.
        if (phase == failIn) throw std::runtime_error("probe failed in " + phase);
    }
};

class RecordingBindings : public BaseEventBindings {
public:
    void BindEvents() override {
        g_log.push_back("bind");
        // The handler is added during binding, which comes before the event is fired, so
        // "initialized" follows "bind" in the log. With no game manager found, only "bind" is
        // logged.
        if (auto gm = Singleton::Get<KovrenEssential::GameManager>()) gm->OnGameInitialized.Add([] { g_log.push_back("initialized"); });
    }
};

// Wraps a factory that makes a new object with a T on it at each call. The lambda keeps the bare
// name pointer, so the text must outlive the prefab; callers pass string literals.
template <class T>
Engine::Prefab<ManagerBase> PrefabOf(const char* name) {
    return Engine::Prefab<ManagerBase>(name, [name]() -> ManagerBase& { return Engine::GameObject::Create(name).AddComponent<T>(); });
}

class ManagerConstructorTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The log outlives a single test, so entries from the previous one would otherwise spoil
        // the comparison.
        g_log.clear();
    }
};

TEST_F(ManagerConstructorTest, GroupsRunTheirPhasesInOrderThenBindAndInitialize) {
    auto& container = Engine::Resources::Emplace<ManagerContainer>("Container");
    auto& bindings = Engine::Resources::Emplace<RecordingBindings>("Bindings");
    container.initializeInitialManagers = {PrefabOf<KovrenEssential::GameManager>("GameManager"), PrefabOf<InitialProbe>("Initial")};
    container.initializeSecondaryManagers = {PrefabOf<SecondaryProbe>("Secondary")};
    container.managerEventBindings = {&bindings};

    bool subscriptionSurvived = false;
    // Subscribed before the scene loads, so that a clear of the bus during start-up is what
    // silences it.
    ReactiveMessageHelper::OnEvent<OnLevelStartedREvent>().Subscribe([&](const OnLevelStartedREvent&) { subscriptionSurvived = true; });

    // The container is assigned after AddComponent, so the test relies on start-up waiting until
    // the scene builder has set it.
    Engine::SceneManager::RegisterScene(
        "Game", [&] { Engine::GameObject::Create("Constructor").AddComponent<ManagerConstructor>().managerContainer = &container; });
    Engine::SceneManager::LoadScene("Game");

    // The whole initial group reaches "initial.End" before "secondary.Construct". The game manager
    // writes nothing here itself, and SecondaryProbe does not override Awake, so neither adds a
    // line of its own.
    EXPECT_EQ(g_log, (std::vector<std::string>{"initial.Awake", "initial.Construct", "initial.Start", "initial.End", "secondary.Construct",
                                               "secondary.Start", "secondary.End", "bind", "initialized"}));
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Singleton::Get<InitialProbe>()->sawSecondaryInConstruct);  // its copy does not exist yet
    EXPECT_TRUE(Singleton::Get<SecondaryProbe>()->sawInitialInConstruct);
    // The game manager's Construct cleared the bus before anything else.
    ReactiveMessageHelper::Publish(OnLevelStartedREvent{});
    EXPECT_FALSE(subscriptionSurvived);
    // Copies are children of the constructor.
    EXPECT_EQ(Singleton::Get<InitialProbe>()->GetTransform().Parent(), &ManagerConstructor::Instance->GetTransform());
}

TEST_F(ManagerConstructorTest, SceneManagersJoinAfterTheCopiesAndAreFoundAtOnce) {
    auto& container = Engine::Resources::Emplace<ManagerContainer>("Container");
    container.initializeInitialManagers = {PrefabOf<InitialProbe>("Initial")};
    Engine::SceneManager::RegisterScene("Game", [&] {
        auto& gm = Engine::GameObject::Create("GameManager").AddComponent<KovrenEssential::GameManager>();
        auto& secondary = Engine::GameObject::Create("Secondary").AddComponent<SecondaryProbe>();
        auto& constructor = Engine::GameObject::Create("Constructor").AddComponent<ManagerConstructor>();
        constructor.managerContainer = &container;
        // Managers already placed in the scene are passed by reference instead of being copied
        // from a prefab.
        constructor.atSceneInitializeInitialManagerList = {Engine::Ref<ManagerBase>(gm)};
        constructor.atSceneInitializeSecondaryManagerList = {Engine::Ref<ManagerBase>(secondary)};
    });
    Engine::SceneManager::LoadScene("Game");
    EXPECT_TRUE(Singleton::Get<InitialProbe>()->sawSecondaryInConstruct);  // placed in the scene: found before its Construct
    // Entry 0 is "initial.Awake" from making the copy, so its Construct comes next.
    EXPECT_EQ(g_log[1], "initial.Construct");
    // One copy from the container plus the scene's game manager make 2; the secondary manager is
    // not counted among them.
    EXPECT_EQ(ManagerConstructor::Instance->InitialManagers().size(), 2u);
}

TEST_F(ManagerConstructorTest, EmptyContainerStillBuildsASceneGameManagerAndFiresInitialized) {
    auto& container = Engine::Resources::Emplace<ManagerContainer>("Container");
    int fired = 0;
    Engine::SceneManager::RegisterScene("Game", [&] {
        auto& gm = Engine::GameObject::Create("GameManager").AddComponent<KovrenEssential::GameManager>();
        // The container has no bindings, so the handler goes straight onto the scene's game
        // manager before start-up runs.
        gm.OnGameInitialized.Add([&] { ++fired; });
        auto& constructor = Engine::GameObject::Create("Constructor").AddComponent<ManagerConstructor>();
        constructor.managerContainer = &container;
        constructor.atSceneInitializeInitialManagerList = {Engine::Ref<ManagerBase>(gm)};
    });
    Engine::SceneManager::LoadScene("Game");
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
}

TEST_F(ManagerConstructorTest, ASecondConstructorDestroysItselfAndBuildsNothing) {
    auto& container = Engine::Resources::Emplace<ManagerContainer>("Container");
    container.initializeInitialManagers = {PrefabOf<KovrenEssential::GameManager>("GameManager"), PrefabOf<InitialProbe>("Initial")};
    Engine::Ref<ManagerConstructor> second;
    Engine::SceneManager::RegisterScene("Game", [&] {
        Engine::GameObject::Create("First").AddComponent<ManagerConstructor>().managerContainer = &container;
        auto& other = Engine::GameObject::Create("Second").AddComponent<ManagerConstructor>();
        other.managerContainer = &container;
        // Kept as an engine reference, so it can be tested after the object has been destroyed.
        second = Engine::Ref<ManagerConstructor>(other);
    });
    Engine::SceneManager::LoadScene("Game");
    // Gives the destruction of the second constructor a frame to take effect.
    StepFrames(1);
    EXPECT_FALSE(second);
    // Both constructors share one container, so a second build would show up as two probes and two
    // "initial.Construct" entries.
    EXPECT_EQ(Engine::FindObjectsOfType<InitialProbe>().size(), 1u);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "initial.Construct"), 1);
}

// One manager's failure is reported and ends that manager's start-up, not everyone's.
TEST_F(ManagerConstructorTest, AManagerThatFailsDoesNotStopTheOthers) {
    // The probe throws on purpose; the engine catches it, and the checks read the report back
    // through CaughtExceptions.
    AllowCaughtExceptions();
    // Runs one full start-up per failing phase. The phase is part of the scene and asset names, as
    // in "FailsStart", so the passes do not share them.
    for (const char* phase : {"Construct", "Start", "End"}) {
        g_log.clear();
        const std::string name = std::string("Fails") + phase;
        auto& container = Engine::Resources::Emplace<ManagerContainer>(name);
        auto& bindings = Engine::Resources::Emplace<RecordingBindings>(name + "Bindings");
        container.initializeInitialManagers = {
            PrefabOf<KovrenEssential::GameManager>("GameManager"),
            Engine::Prefab<ManagerBase>("Failing",
                                        [phase]() -> ManagerBase& {
                                            auto& probe = Engine::GameObject::Create("Failing").AddComponent<FailingProbe>();
                                            // The failing probe sits between the game manager and
                                            // InitialProbe, so the log shows whether managers
                                            // after it in the same group still run.
                                            probe.failIn = phase;
                                            return probe;
                                        }),
            PrefabOf<InitialProbe>("Initial")};
        container.initializeSecondaryManagers = {PrefabOf<SecondaryProbe>("Secondary")};
        container.managerEventBindings = {&bindings};
        Engine::SceneManager::RegisterScene(name, [&container] {
            Engine::GameObject::Create("Constructor").AddComponent<ManagerConstructor>().managerContainer = &container;
        });
        // Reports add up over the passes, so each pass is measured against the count before its
        // own load: exactly one more.
        const size_t before = CaughtExceptions().size();
        Engine::SceneManager::LoadScene(name);
        StepFrames(1);

        ASSERT_EQ(CaughtExceptions().size(), before + 1) << phase;
        EXPECT_NE(CaughtExceptions().back().find(std::string("probe failed in ") + phase), std::string::npos) << CaughtExceptions().back();
        // The report must name the failing object as well as carry the thrown text.
        EXPECT_NE(CaughtExceptions().back().find("Failing"), std::string::npos) << CaughtExceptions().back();
        // The failing manager's later phases are skipped; everyone else runs every phase.
        std::vector<std::string> expected = {"failing.Construct", "initial.Awake", "initial.Construct"};
        // Copies are made and constructed one at a time, so "failing.Construct" stands before
        // "initial.Awake". Start and End then go through the whole group in turn. For a failure in
        // "Start" the log reads failing.Construct, initial.Awake, initial.Construct,
        // failing.Start, initial.Start, with no "failing.End" before "initial.End".
        if (std::string(phase) != "Construct") expected.push_back("failing.Start");
        expected.push_back("initial.Start");
        if (std::string(phase) == "End") expected.push_back("failing.End");
        // The same for all three passes: the failure reaches neither the other initial probe nor
        // the secondary group, the bindings or the initialized event.
        for (const char* step : {"initial.End", "secondary.Construct", "secondary.Start", "secondary.End", "bind", "initialized"})
            expected.push_back(step);
        EXPECT_EQ(g_log, expected) << phase;
        // Leaves no constructor on record, so the next pass starts afresh.
        ManagerConstructor::Instance.Reset();
    }
}

TEST_F(ManagerConstructorTest, AMissingGameManagerOrAnEmptyBindingsSlotEndsTheStartUpWithAnError) {
    AllowCaughtExceptions();
    auto& bindings = Engine::Resources::Emplace<RecordingBindings>("Bindings");
    // Two separate causes with the same outcome: first a container without any game manager, then
    // one whose bindings list begins with an empty slot.
    for (const bool emptySlot : {false, true}) {
        g_log.clear();
        const std::string name = emptySlot ? "EmptySlot" : "NoGameManager";
        auto* container = &Engine::Resources::Emplace<ManagerContainer>(name);
        if (emptySlot) {
            container->initializeInitialManagers = {PrefabOf<KovrenEssential::GameManager>("GameManager")};
            // The valid asset stands behind the null one, so an empty log proves that the bindings
            // stop at the empty slot and do not skip over it.
            container->managerEventBindings = {nullptr, &bindings};
        }
        Engine::SceneManager::RegisterScene(name, [container] {
            Engine::GameObject::Create("Constructor").AddComponent<ManagerConstructor>().managerContainer = container;
        });
        const size_t before = CaughtExceptions().size();
        Engine::SceneManager::LoadScene(name);
        ASSERT_EQ(CaughtExceptions().size(), before + 1) << emptySlot;
        EXPECT_NE(CaughtExceptions().back().find("NullReferenceError"), std::string::npos) << emptySlot;
        EXPECT_TRUE(g_log.empty()) << emptySlot;  // nothing after the error ran
    }
}

}  // namespace
