// Virtual camera poses, the brain's choice and blends, and the state-driven rig.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Steps the camera brain frame by frame and checks which virtual camera it picks and what pose and
// field of view reach the real camera. The base fixture puts Camera and CameraBrain on one object
// and builds views with known, fixed poses; the derived one groups three such views under a rig
// that picks a child by state name and runs its own blends, which the brain passes on. Sixty
// frames make a second, so 30 frames are the middle of a one-second blend. The real camera's pose
// is always read after StepFrames(), which is when it gets updated.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    Engine::Testing::ExpectNear(actual, expected, tolerance);
}

class CameraBrainTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        camera = &object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
    }
    // A fixed view: no body, no aim.
    VirtualCamera& FixedView(const char* name, const Vector3& position, float fov, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        auto& vcam = object.AddComponent<VirtualCamera>();
        // With both modes off nothing moves the transform, so the view stays where the test put it
        // and the middle of a blend can be worked out by hand.
        vcam.body = BodyMode::DoNothing;
        vcam.aim = AimMode::DoNothing;
        vcam.lens.fieldOfView = fov;
        return vcam;
    }
    Vector3 CameraPosition() const { return camera->GetTransform().Position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TransposerFollowsInWorldOrTargetSpaceAndAimsAtLookAt) {
    GameObject& target = GameObject::Create("Target");
    target.GetTransform().SetPosition({1, 0, 5});
    target.GetTransform().SetEulerAngles({0, 90, 0});  // target's forward is +x
    auto& vcam = GameObject::Create("Follow").AddComponent<VirtualCamera>();
    vcam.SetFollow(&target.GetTransform());
    vcam.SetLookAt(&target.GetTransform());
    vcam.transposer.followOffset = {0, 2, -4};

    StepFrames(1);
    // By default the offset is applied along the world axes and the target's turn is ignored: {1,
    // 0, 5} + {0, 2, -4} = {1, 2, 1}.
    ExpectNear(vcam.State().position, {1, 2, 1});
    ExpectNear(CameraPosition(), {1, 2, 1});
    // The aim runs from the camera at {1, 2, 1} to the target at {1, 0, 5}, which is {0, -2, 4}
    // before normalising.
    ExpectNear(camera->GetTransform().Forward(), glm::normalize(Vector3(0, -2, 4)));

    vcam.transposer.bindingMode = BindingMode::LockToTarget;  // behind the target is now -x
    target.GetTransform().SetPosition({0, 0, 0});
    StepFrames(1);
    // The offset now turns with the target, so its -4 along forward becomes -4 on x. One frame is
    // enough to get there: following has no lag with these settings.
    ExpectNear(CameraPosition(), {-4, 2, 0});
    ExpectNear(vcam.GetTransform().Position(), {-4, 2, 0});
}

TEST_F(CameraBrainTest, FirstLiveCameraCutsThenAPriorityChangeBlendsHalfwayInHalfTheTime) {
    brain->defaultBlend = {BlendStyle::EaseInOut, 1.0f};
    auto& a = FixedView("A", {0, 0, 0}, 40);
    auto& b = FixedView("B", {10, 0, 0}, 80);
    // B is enabled after A and would win a tie, so it has to start below A's default priority.
    b.priority = 5;
    StepFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 0});

    b.priority = 20;
    StepFrames(30);  // half of the one-second blend
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
    ASSERT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->ActiveBlend()->Progress(), 0.5f, 1e-4f);
    // The ease curve is symmetric, so weight and progress meet at the halfway point, though not at
    // the quarters.
    EXPECT_NEAR(brain->ActiveBlend()->BlendWeight(), 0.5f, 1e-4f);
    ExpectNear(CameraPosition(), {5, 0, 0});
    // The lens is blended along with the pose: halfway between 40 and 80 is 60.
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-2f);

    StepFrames(15);  // eased: three quarters of the time is more than three quarters of the way
    EXPECT_GT(CameraPosition().x, 7.5f);
    StepFrames(15);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {10, 0, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
}

TEST_F(CameraBrainTest, BlendRotatesTheShortWayAndACutBlendJumps) {
    brain->defaultBlend = {BlendStyle::Linear, 1.0f};
    auto& a = FixedView("A", {0, 0, 0}, 60);
    a.GetTransform().SetEulerAngles({0, 350, 0});
    auto& b = FixedView("B", {0, 0, 0}, 60);
    b.GetTransform().SetEulerAngles({0, 30, 0});
    b.SetEnabled(false);
    StepFrames(1);

    b.SetEnabled(true);  // same priority, enabled later: b wins
    StepFrames(30);
    // From 350 to 30 degrees the short way is 40 degrees through zero, so halfway is 350 + 20 =
    // 370, that is 10. The long way round would give 190.
    EXPECT_NEAR(camera->GetTransform().EulerAngles().y, 10, 1e-2f);

    brain->defaultBlend.style = BlendStyle::Cut;
    // B would keep winning the tie, so A has to be brought to the front explicitly.
    a.Prioritize();
    StepFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(camera->GetTransform().EulerAngles().y, 350, 1e-2f);
}

TEST_F(CameraBrainTest, ABlendTimeThatIsNoTimeCuts) {
    // A NaN time used to blend for ever with a NaN weight, putting the camera nowhere.
    const float times[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f};
    auto& a = FixedView("A", {0, 0, 0}, 60);
    auto& b = FixedView("B", {4, 5, 6}, 40);
    StepFrames(1);
    for (float time : times) {
        // Each pass hands over to whichever view is not live, so every one of these times meets a
        // real switch.
        brain->defaultBlend = {BlendStyle::EaseInOut, time};
        (brain->ActiveVirtualCamera() == &a ? b : a).Prioritize();
        StepFrames(1);
        const Vector3 expected = brain->ActiveVirtualCamera() == &a ? Vector3(0, 0, 0) : Vector3(4, 5, 6);
        EXPECT_FALSE(brain->IsBlending()) << time;
        ExpectNear(CameraPosition(), expected);
        EXPECT_TRUE(std::isfinite(camera->fieldOfView)) << time;
    }
}

// Adds a rig whose children stand at x = 0, 10 and 20, so the camera's x alone tells which child
// is showing and how far a blend has come.
class StateDrivenCameraTest : public CameraBrainTest {
protected:
    void SetUp() override {
        CameraBrainTest::SetUp();
        rig = &GameObject::Create("Rig").AddComponent<StateDrivenCamera>();
        for (int i = 0; i < 3; ++i) children[i] = &FixedView(kStates[i], {10.0f * static_cast<float>(i), 0, 0}, 60, &rig->GetTransform());
        // Pairs each state with the child of the same name. The instructions keep this order, so
        // instructions[2] is the one for "Game".
        rig->MapStatesToChildren({kStates[0], kStates[1], kStates[2]});
        // The lambda reads the member each time it is called, so a test changes state by assigning
        // the string and stepping.
        rig->SetStateSource([this] { return state; });
        rig->defaultBlend = {BlendStyle::EaseInOut, 1.0f};
    }
    static constexpr const char* kStates[3] = {"Preparing", "Start", "Game"};
    StateDrivenCamera* rig = nullptr;
    VirtualCamera* children[3] = {};
    std::string state = "Preparing";
};

TEST_F(StateDrivenCameraTest, StateChangeSwitchesTheLiveChildWithTheDefaultBlend) {
    StepFrames(1);
    // To the brain the rig is one camera; which child is live is the rig's own business.
    EXPECT_EQ(brain->ActiveVirtualCamera(), rig);
    EXPECT_EQ(rig->LiveChild(), children[0]);
    ExpectNear(CameraPosition(), {0, 0, 0});

    state = "Game";
    StepFrames(30);
    EXPECT_EQ(rig->LiveChild(), children[2]);
    ASSERT_TRUE(brain->IsBlending());  // the rig's blend shows through the brain
    EXPECT_NEAR(brain->ActiveBlend()->Progress(), 0.5f, 1e-4f);
    // Going from child 0 to child 2, the halfway point is x = 10. That is also where child 1
    // stands, hence the check of LiveChild() above.
    ExpectNear(CameraPosition(), {10, 0, 0});
    StepFrames(30);
    EXPECT_FALSE(rig->IsBlending());
    ExpectNear(CameraPosition(), {20, 0, 0});
}

TEST_F(StateDrivenCameraTest, ChangedDefaultBlendAppliesToTheNextSwitchOnly) {
    StepFrames(1);
    state = "Start";
    StepFrames(10);
    rig->SetDefaultBlendTime(0);  // the blend in progress keeps its second
    // 10 + 20 frames are half of the original second, so the camera is halfway from 0 to 10. Had
    // the new time applied at once, the blend would be over.
    StepFrames(20);
    ASSERT_TRUE(rig->IsBlending());
    EXPECT_NEAR(rig->ActiveBlend()->Duration(), 1.0f, 1e-6f);
    ExpectNear(CameraPosition(), {5, 0, 0});

    state = "Game";  // a zero blend time cuts
    StepFrames(1);
    EXPECT_FALSE(rig->IsBlending());
    ExpectNear(CameraPosition(), {20, 0, 0});

    rig->SetDefaultBlendTime(2.0f);
    state = "Preparing";
    // 60 frames are half of the two-second blend, halfway back from 20 to 0.
    StepFrames(60);
    EXPECT_NEAR(rig->ActiveBlend()->Progress(), 0.5f, 1e-4f);
    ExpectNear(CameraPosition(), {10, 0, 0});
}

TEST_F(StateDrivenCameraTest, UnknownStateShowsTheFirstActiveChildAndInstructionBlendsOverride) {
    state = "Game";
    StepFrames(1);
    EXPECT_EQ(rig->LiveChild(), children[2]);

    state = "NoSuchState";
    // With the first child switched off, the fallback has to move on to the next active one.
    children[0]->GetGameObject().SetActive(false);
    rig->defaultBlend.time = 0;
    StepFrames(1);
    EXPECT_EQ(rig->LiveChild(), children[1]);

    rig->instructions[2].blend = CameraBlendDefinition{BlendStyle::Linear, 0.5f};
    state = "Game";
    StepFrames(15);
    ASSERT_TRUE(rig->IsBlending());
    EXPECT_EQ(rig->ActiveBlend()->Style(), BlendStyle::Linear);
    // The instruction's blend wins over the default, whose zero time would have cut. 15 frames are
    // half of its 0.5 s, and the blend is linear from 10 to 20, so x is 15.
    ExpectNear(CameraPosition(), {15, 0, 0});
}

TEST_F(StateDrivenCameraTest, ChildrenWithoutTargetsUseTheRigsAndForcedPositionsJump) {
    GameObject& target = GameObject::Create("Hand");
    target.GetTransform().SetPosition({0, 1, 50});
    children[1]->body = BodyMode::Transposer;
    children[1]->transposer.followOffset = {0, 3, -6};
    rig->SetFollow(&target.GetTransform());
    // The child has no target of its own, so Follow() answers with the rig's, while OwnFollow()
    // reports only what was set on the child itself.
    EXPECT_EQ(children[1]->Follow(), &target.GetTransform());
    EXPECT_EQ(children[0]->OwnFollow(), nullptr);

    rig->defaultBlend.time = 0;
    state = "Start";
    StepFrames(1);
    // Target plus the child's offset: {0, 1, 50} + {0, 3, -6} = {0, 4, 44}.
    ExpectNear(CameraPosition(), {0, 4, 44});

    // Forced while another child is live. This child has no body or aim to move it again, so the
    // pose is still there when the switch comes.
    children[2]->ForceCameraPosition({7, 7, 7}, EulerToQuaternion({0, 90, 0}));
    state = "Game";
    StepFrames(1);
    ExpectNear(CameraPosition(), {7, 7, 7});
    EXPECT_NEAR(camera->GetTransform().EulerAngles().y, 90, 1e-2f);
}

TEST_F(StateDrivenCameraTest, AnimatorStatePicksTheChildAndACrossFadeShowsItsDestination) {
    auto& controller = Resources::Emplace<AnimatorController>("CameraStates");
    auto& layer = controller.AddLayer("Base");
    for (const char* name : kStates) layer.AddState(name);
    auto& animator = rig->GetGameObject().AddComponent<Animator>();
    animator.SetController(&controller);
    // From here the rig follows the animator and not the string source from SetUp(), which stays
    // at "Preparing" throughout.
    rig->SetAnimatedTarget(animator, 0);
    rig->defaultBlend.time = 0;

    StepFrames(1);
    EXPECT_EQ(rig->LiveChild(), children[0]);
    animator.CrossFade("Game", 0, 0);
    StepFrames(1);
    EXPECT_EQ(rig->LiveChild(), children[2]);
    animator.CrossFadeInFixedTime("Start", 0.5f, 0);
    StepFrames(1);
    // One frame into a half-second fade the animator is still between two states, and the rig must
    // already show the one being entered.
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(rig->LiveChild(), children[1]);
    EXPECT_EQ(rig->CurrentStateName(), "Start");
}

TEST_F(StateDrivenCameraTest, ARigBlendTimeThatIsNoTimeCuts) {
    StepFrames(1);
    // The rig times its own blends, so a bad time has to be caught here as well as in the brain.
    // Child 2 must show after a single frame.
    rig->SetDefaultBlendTime(std::numeric_limits<float>::quiet_NaN());
    state = "Game";
    StepFrames(1);
    EXPECT_FALSE(rig->IsBlending());
    ExpectNear(CameraPosition(), {20, 0, 0});
}

}  // namespace
