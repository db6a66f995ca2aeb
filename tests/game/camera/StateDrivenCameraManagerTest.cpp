// The camera-state manager on a small rig: plain and forced state changes, the blend time
// a forced change puts aside, cameras looked up by state, and the constructor that makes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraConstructor.h"
#include "game/camera/DrivenCameraRigHelper.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/camera.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using KovrenCore::OnCameraStateChangedREvent;
using KovrenCore::ReactiveMessageHelper;
using KovrenGame::CameraConstructor;
using KovrenGame::CameraManagerBase;
using KovrenGame::KovrenCameraState;
using KovrenGame::StateDrivenCameraManager;

namespace {

// The fixture sets up a tagged main camera and an animator controller with one state per camera
// state, then makes rigs on demand through a real CameraConstructor. Cameras stand at different x
// positions, so the place of the main camera tells which one is live. A change goes from the
// manager to the animator, from there to the rig, and reaches the main camera on a later frame.
// Meanwhile each state event is kept in `changes` for the tests to read.
class StateDrivenCameraManagerTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameObject& main = GameObject::Create("Main Camera");
        // No test hands this camera to a manager; the manager has to find it by itself, and
        // MainCamera() is compared with it later.
        main.SetTag(Camera::kMainCameraTag);
        mainCamera = &main.AddComponent<Camera>();
        // The name must match the one RigPrefab loads, and the controller has to be registered
        // before the first rig is made.
        auto& controller = Resources::Emplace<AnimatorController>("CameraStates");
        auto& layer = controller.AddLayer("Base");
        for (std::string_view name : KovrenGame::kCameraStateNames) layer.AddState(name);
        // The subscription comes before any manager exists, so the Preparing event sent during
        // construction is recorded too.
        ReactiveMessageHelper::OnEvent<OnCameraStateChangedREvent>().Subscribe(
            [this](const OnCameraStateChangedREvent& e) { changes.push_back(e); });
    }

    // A rig with `cameraCount` fixed views, camera i at (i, 1, -10); camera 3 has no transposer.
    static Prefab<CameraManagerBase> RigPrefab(int cameraCount, float blendTime) {
        // The lambda captures by copy because the prefab runs it later, when the parameters of
        // RigPrefab are gone.
        return Prefab<CameraManagerBase>("Rig", [=]() -> CameraManagerBase& {
            GameObject& object = GameObject::Create("Rig");
            auto& rig = object.AddComponent<StateDrivenCamera>();
            rig.SetDefaultBlendTime(blendTime);
            auto& animator = object.AddComponent<Animator>();
            animator.SetController(Resources::Load<AnimatorController>("CameraStates"));
            rig.SetAnimatedTarget(animator, 0);
            std::vector<std::string> names;
            for (int i = 0; i < cameraCount; ++i) {
                // Camera i takes the name of state i, so a smaller cameraCount leaves the last
                // states without a camera: with 10, index 10 has none.
                names.emplace_back(KovrenGame::kCameraStateNames[static_cast<size_t>(i)]);
                GameObject& child = GameObject::Create("CM_" + names.back(), &object.GetTransform());
                // The index serves as x: a main camera at x = 2 is looking through camera 2, the
                // one for Game.
                child.GetTransform().SetPosition({static_cast<float>(i), 1, -10});
                auto& camera = child.AddComponent<VirtualCamera>();
                camera.body = i == 3 ? BodyMode::DoNothing : BodyMode::Transposer;
                // Camera 3 gets the offset as well but has no transposer to use it, which is what
                // the own-position case further down relies on.
                camera.transposer.followOffset = {0, 2, -4};
                camera.aim = AimMode::DoNothing;
            }
            // The mapping goes by child name, so it has to follow the loop that makes the children
            // and fills the list.
            rig.MapStatesToChildren(names);
            return object.AddComponent<StateDrivenCameraManager>();
        });
    }

    // By default each state has a camera and the blend takes 0.8 s. The three phases run in the
    // same order as in the constructor test below, and the manager is ready when this returns.
    StateDrivenCameraManager& MakeManager(int cameraCount = KovrenGame::kCameraStateCount, float blendTime = 0.8f) {
        auto& constructor = GameObject::Create("CameraConstructor").AddComponent<CameraConstructor>();
        constructor.cameraManagerBlueprint = RigPrefab(cameraCount, blendTime);
        constructor.Construct();
        constructor.StartInitialization();
        constructor.EndInitialization();
        // The static cast holds because RigPrefab adds this very type; a prefab with another
        // manager would need a checked cast.
        return static_cast<StateDrivenCameraManager&>(*constructor.CameraManager());
    }

    // Makes a new object on each call, so targets of different cases do not share a transform.
    static Transform& Target(const Vector3& position, const Vector3& euler) {
        Transform& t = GameObject::Create("Target").GetTransform();
        t.SetPosition(position);
        t.SetEulerAngles(euler);
        return t;
    }

    Vector3 MainCameraPosition() const { return mainCamera->GetTransform().Position(); }

    Camera* mainCamera = nullptr;
    std::vector<OnCameraStateChangedREvent> changes;
};

TEST_F(StateDrivenCameraManagerTest, ConstructTakesTheRigGivesTheMainCameraABrainAndShowsPreparing) {
    auto& manager = MakeManager();
    EXPECT_EQ(manager.GetTransform().Parent(), nullptr);  // made at the scene root
    // The list follows the state order, which lets the tests use a state's number as an index: 2
    // is Game, 9 is HighScore_1 and 10 is HighScore_2.
    ASSERT_EQ(manager.VirtualCameraList.size(), 11u);
    EXPECT_EQ(manager.VirtualCameraList[9]->GetGameObject().Name(), "CM_HighScore_1");
    EXPECT_EQ(manager.StateDriven(), manager.GetGameObject().GetComponent<StateDrivenCamera>());
    EXPECT_EQ(manager.MainCamera(), mainCamera);
    EXPECT_EQ(mainCamera->GetGameObject().GetComponents<CameraBrain>().size(), 1u);
    EXPECT_EQ(manager.CurrentState(), KovrenCameraState::Preparing);
    // Construction sets the state and publishes it, yet CurrentCamera still answers null at this
    // point.
    EXPECT_EQ(manager.CurrentCamera(), nullptr);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].State(), KovrenCameraState::Preparing);

    // The main camera is moved during a frame, not by Construct, so one frame must pass before it
    // stands at camera 0.
    StepFrames(1);
    Testing::ExpectNear(MainCameraPosition(), {0, 1, -10});

    // A main camera that already has a brain keeps just that one.
    MakeManager();
    // The second manager finds the brain the first one added; adding another would give the camera
    // two brains.
    EXPECT_EQ(mainCamera->GetGameObject().GetComponents<CameraBrain>().size(), 1u);
}

TEST_F(StateDrivenCameraManagerTest, APlainChangeCrossFadesAtOnceAndTheRigBlendsToThatStatesCamera) {
    auto& manager = MakeManager();
    // Lets the rig settle on the Preparing camera, which gives the coming change a view to blend
    // from.
    StepFrames(1);
    // Drops the Preparing event, so that the list holds just the change under test.
    changes.clear();
    manager.ChangeCameraState(KovrenCameraState::Game);

    auto* animator = manager.GetGameObject().GetComponent<Animator>();
    EXPECT_EQ(animator->GetCurrentStateName(0), "Game");
    // The animator is in the new state at once; the soft passage is the rig's blend, not an
    // animator transition.
    EXPECT_FALSE(animator->IsInTransition(0));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].State(), KovrenCameraState::Game);
    EXPECT_EQ(changes[0].PreviousState(), KovrenCameraState::Preparing);
    EXPECT_FALSE(changes[0].Forced());
    // Without an argument the look-up uses the current state, here Game.
    EXPECT_EQ(manager.GetCameraByState(), manager.VirtualCameraList[2].Get());

    StepFrames(1);
    EXPECT_TRUE(manager.StateDriven()->IsBlending());
    // The blend runs from x = 0 to x = 2, so a value below 2 shows that the camera is still on its
    // way.
    EXPECT_LT(MainCameraPosition().x, 2.0f);
    // The whole blend time is stepped on top of the frame already spent, which puts the rig past
    // the end of the blend.
    StepSeconds(0.8);
    Testing::ExpectNear(MainCameraPosition(), {2, 1, -10});
}

TEST_F(StateDrivenCameraManagerTest, AForcedChangeJumpsWithoutABlendAndTheNextPlainChangeRestoresTheBlend) {
    auto& manager = MakeManager();
    StepFrames(1);
    manager.ChangeForcedCameraState(KovrenCameraState::Special1, &Target({5, 0, 5}, {0, 0, 0}), false);
    // A forced change sets the rig's blend time to 0 and keeps the former 0.8 in OldEaseTime for
    // the next plain change.
    EXPECT_EQ(manager.StateDriven()->DefaultBlendTime(), 0.0f);
    EXPECT_EQ(manager.OldEaseTime(), 0.8f);
    EXPECT_TRUE(changes.back().Forced());
    StepFrames(1);
    EXPECT_FALSE(manager.StateDriven()->IsBlending());
    // With saveOffset false the camera takes the target's own position, so the main camera stands
    // exactly there one frame later.
    Testing::ExpectNear(MainCameraPosition(), {5, 0, 5});

    // A second forced change with the blend already 0 keeps the time put aside.
    manager.ChangeForcedCameraState(KovrenCameraState::Special2, nullptr, false);
    // Storing the current 0 here would lose the 0.8, and later plain changes would no longer
    // blend.
    EXPECT_EQ(manager.OldEaseTime(), 0.8f);

    // A blend time a caller sets just before the change is overridden by the restored one.
    manager.StateDriven()->SetDefaultBlendTime(0.5f);
    manager.ChangeCameraState(KovrenCameraState::Game);
    EXPECT_EQ(manager.StateDriven()->DefaultBlendTime(), 0.8f);
    EXPECT_EQ(manager.CurrentState(), KovrenCameraState::Game);
}

// Each row forces one state and checks where that state's camera ends up. The flags choose between
// taking the target's pose and keeping an offset from it, and between a given target and the rig's
// own.
TEST_F(StateDrivenCameraManagerTest, AForcedChangeJumpsTheStatesCameraToTheTarget) {
    const Vector3 targetPosition{10, 0, 20};
    const Vector3 targetEuler{0, 90, 0};
    const struct {
        const char* name;
        KovrenCameraState state;
        bool saveOffset;
        bool rigFollowsInstead;  // no target given: the rig's follow target is used
        Vector3 position;
        Vector3 euler;  // of the camera afterwards
    } cases[] = {
        {"target pose", KovrenCameraState::Game, false, false, {10, 0, 20}, {0, 90, 0}},
        {"transposer offset", KovrenCameraState::Game, true, false, {10, 2, 16}, {0, 0, 0}},
        {"own position as offset", KovrenCameraState::BeforeBonus, true, false, {13, 1, 10}, {0, 0, 0}},
        {"rig's follow target", KovrenCameraState::Bonus, false, true, {10, 0, 20}, {0, 90, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row, as a forced change moves the camera and the own-position row
        // depends on the untouched starting place.
        auto& manager = MakeManager();
        Transform& target = Target(targetPosition, targetEuler);
        // The follow target goes on the rig itself before the change, because the call below then
        // passes null.
        if (c.rigFollowsInstead) manager.StateDriven()->SetFollow(&target);
        manager.ChangeForcedCameraState(c.state, c.rigFollowsInstead ? nullptr : &target, c.saveOffset);

        Transform& camera = manager.GetCameraByState(c.state)->GetTransform();
        Testing::ExpectNear(camera.Position(), c.position, 1e-3f);
        Testing::ExpectNear(camera.EulerAngles(), c.euler, 1e-2f);
        // Takes the used rig away, so that the next row does not run beside it.
        Destroy(manager.GetGameObject());
    }
}

TEST_F(StateDrivenCameraManagerTest, FollowAndLookAtGoToTheStatesOwnCamera) {
    auto& manager = MakeManager();
    Transform& target = Target({0, 0, 0}, {0, 0, 0});
    manager.ChangeCameraFollow(KovrenCameraState::HighScore_1, &target);
    manager.ChangeCameraLookAt(KovrenCameraState::HighScore_2, &target);
    EXPECT_EQ(manager.VirtualCameraList[9]->OwnFollow().Get(), &target);
    // Setting the follow target must leave the look-at target of the same camera alone.
    EXPECT_EQ(manager.VirtualCameraList[9]->OwnLookAt().Get(), nullptr);
    EXPECT_EQ(manager.VirtualCameraList[10]->OwnLookAt().Get(), &target);
}

TEST_F(StateDrivenCameraManagerTest, AStateWithoutACameraIsSkippedWithOneWarning) {
    // Ten cameras cover the indices 0 to 9, and HighScore_2 has index 10.
    auto& manager = MakeManager(10);  // no camera for HighScore_2
    EXPECT_EQ(manager.GetCameraByState(KovrenCameraState::HighScore_2), nullptr);
    EXPECT_NE(manager.GetCameraByState(KovrenCameraState::HighScore_1), nullptr);
    Transform& target = Target({1, 2, 3}, {0, 0, 0});
    EXPECT_NO_THROW(manager.ChangeCameraFollow(KovrenCameraState::HighScore_2, &target));
    EXPECT_NO_THROW(manager.ChangeForcedCameraState(KovrenCameraState::HighScore_2, &target, true));
    // The state changes even though there is no camera to move; a missing camera does not block
    // the change.
    EXPECT_EQ(manager.CurrentState(), KovrenCameraState::HighScore_2);
    // Three calls have asked for the missing camera by now, and the log still holds a single
    // warning.
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "'HighScore_2' has no camera"));

    // A destroyed camera answers null as well.
    Destroy(manager.VirtualCameraList[2]->GetGameObject());
    // The frame lets the destruction take effect. The list keeps its entry, so the look-up has to
    // notice that the camera behind it is gone.
    StepFrames(1);
    EXPECT_EQ(manager.GetCameraByState(KovrenCameraState::Game), nullptr);
}

TEST_F(StateDrivenCameraManagerTest, AManagerWithoutRigOrAnimatorChangesStateWithoutThrowing) {
    // The object carries the manager and nothing else: no rig, no animator and no child cameras.
    auto& manager = GameObject::Create("Bare").AddComponent<StateDrivenCameraManager>();
    EXPECT_NO_THROW(manager.Construct());
    EXPECT_NO_THROW(manager.ChangeCameraState(KovrenCameraState::Finish));
    // A null target together with saveOffset leaves nothing to move and nothing to measure an
    // offset from, and the state must still change.
    EXPECT_NO_THROW(manager.ChangeForcedCameraState(KovrenCameraState::Game, nullptr, true));
    EXPECT_EQ(manager.CurrentState(), KovrenCameraState::Game);
    EXPECT_TRUE(manager.VirtualCameraList.empty());
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "no state-driven camera rig"));
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "no animator"));
}

TEST_F(StateDrivenCameraManagerTest, TheRigHelperRetargetsAllCamerasAndWarpsOne) {
    using KovrenGame::DrivenCameraRigHelper;
    auto& manager = MakeManager();
    Transform& target = Target({3, 4, 5}, {0, 45, 0});
    DrivenCameraRigHelper::SetAllFollowTarget(manager.StateDriven(), &target);
    DrivenCameraRigHelper::SetAllLookAtTarget(manager.StateDriven(), &target);
    // Each camera's own target is checked, since a target set on the rig alone would leave these
    // empty.
    for (const auto& camera : manager.VirtualCameraList) {
        EXPECT_EQ(camera->OwnFollow().Get(), &target);
        EXPECT_EQ(camera->OwnLookAt().Get(), &target);
    }
    VirtualCameraBase* game = manager.GetCameraByState(KovrenCameraState::Game);
    DrivenCameraRigHelper::WarpCamera(manager.StateDriven(), game, &target);
    // As with a forced change, the warp sets the blend time to 0, so the view jumps.
    EXPECT_EQ(manager.StateDriven()->DefaultBlendTime(), 0.0f);
    // The camera stands on the target itself; its follow offset (0, 2, -4) is not added.
    Testing::ExpectNear(game->GetTransform().Position(), {3, 4, 5});
    Testing::ExpectNear(game->GetTransform().EulerAngles(), {0, 45, 0}, 1e-2f);
    // Null for the rig, the camera and the target at once must be accepted quietly.
    EXPECT_NO_THROW(DrivenCameraRigHelper::WarpCamera(nullptr, nullptr, nullptr));
}

// Counts the phases a constructor forwards.
class PhaseCountingCameraManager : public CameraManagerBase {
public:
    // Each override adds its name to one list, so a phase that is left out, doubled or out of
    // order shows in a single comparison.
    void Construct() override { phases.push_back("construct"); }
    void StartInitialization() override { phases.push_back("start"); }
    void EndInitialization() override { phases.push_back("end"); }
    std::vector<std::string> phases;
};

TEST_F(StateDrivenCameraManagerTest, TheConstructorMakesItsManagerUnlessToldNotToAndForwardsThePhases) {
    // The lambda needs its explicit return type: a deduced one would drop the reference and try to
    // return the manager by value.
    const Prefab<CameraManagerBase> blueprint(
        "Counting", []() -> CameraManagerBase& { return GameObject::Create("Counting").AddComponent<PhaseCountingCameraManager>(); });
    auto& constructor = GameObject::Create("CameraConstructor").AddComponent<CameraConstructor>();
    constructor.cameraManagerBlueprint = blueprint;
    constructor.Construct();
    constructor.StartInitialization();
    constructor.EndInitialization();
    // The checked cast gives null if the constructor made no manager or one of another type, and
    // the assertion then stops the test before `made` is used.
    auto* made = dynamic_cast<PhaseCountingCameraManager*>(constructor.CameraManager().Get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->phases, (std::vector<std::string>{"construct", "start", "end"}));

    auto& idle = GameObject::Create("IdleConstructor").AddComponent<CameraConstructor>();
    idle.cameraManagerBlueprint = blueprint;
    // Has to be set before Construct, which is the step that would make the manager.
    idle.dontCreateCameraManager = true;
    idle.Construct();
    // There is no manager to forward the phase to, and the call must cope with that.
    EXPECT_NO_THROW(idle.StartInitialization());
    EXPECT_FALSE(idle.CameraManager());
    // The one manager found belongs to the first constructor, so the idle one made none although
    // it had a blueprint.
    EXPECT_EQ(FindObjectsOfType<PhaseCountingCameraManager>().size(), 1u);
}

TEST_F(StateDrivenCameraManagerTest, TheBindingsKeepTheManagerTheyFound) {
    KovrenGame::CameraManagerEventBindings bindings;
    bindings.BindEvents();
    // Binding before a manager exists leaves the bindings empty but usable.
    EXPECT_FALSE(bindings.BoundManager());
    auto& manager = MakeManager();
    // A second call on the same object looks again and now finds the manager.
    bindings.BindEvents();
    EXPECT_EQ(bindings.BoundManager().Get(), &manager);
}

}  // namespace
