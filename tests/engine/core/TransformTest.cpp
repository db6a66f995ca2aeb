// Transform maths and hierarchy.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

using Engine::Testing::ExpectNear;

// Checks rotation maths, the conversion between world and local poses, and what a change of parent
// does to both pose and activity. Forward is +z, right is +x and up is +y. Most comparisons allow
// a small error, because poses pass through quaternions and scales.
class TransformTest : public EngineFixture {};

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    // 90° about y turns forward into right; z then x come first.
    ExpectNear(EulerToQuaternion({0, 90, 0}) * Vec3::Forward, Vec3::Right);
    // A positive angle about x tips forward downwards.
    ExpectNear(EulerToQuaternion({90, 0, 0}) * Vec3::Forward, Vec3::Down);
    // Z first: up rolls to left, then Y turns left into forward... (-x rotated 90° about y is +z)
    ExpectNear(EulerToQuaternion({0, 90, 90}) * Vec3::Up, Vec3::Forward);
    const Vector3 cases[] = {{10, 20, 30}, {80, 200, 300}, {0, 0, 0}, {350, 10, 180}};
    for (const Vector3& e : cases) {
        const Quaternion q = EulerToQuaternion(e);
        const Quaternion back = EulerToQuaternion(QuaternionToEuler(q));
        // A rotation can come back as other angles, and q and -q are the same rotation, so the
        // test compares quaternions by the absolute value of their dot product, which is 1 for
        // equal rotations.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(TransformTest, WorldAndLocalRoundTripThroughReparenting) {
    auto& parent = GameObject::Create("parent").GetTransform();
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = GameObject::Create("child").GetTransform();
    child.SetPosition({5, 0, 0});
    child.SetEulerAngles({0, 45, 0});

    child.SetParent(&parent, true);  // world pose kept
    ExpectNear(child.Position(), {5, 0, 0});
    ExpectNear(child.EulerAngles(), {0, 45, 0}, 1e-3f);
    // Under a parent scaled by 2, keeping the world size of 1 means the child's local scale has to
    // become 0.5; leaving the parent brings it back to 1.
    ExpectNear(child.LossyScale(), {1, 1, 1});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 1, 1})), {1, 1, 1});

    child.SetParent(nullptr, true);
    ExpectNear(child.Position(), {5, 0, 0});
    ExpectNear(child.LocalScale(), {1, 1, 1});

    child.SetLocalPosition({1, 0, 0});
    child.SetParent(&parent, false);  // local pose kept
    ExpectNear(child.LocalPosition(), {1, 0, 0});
    ExpectNear(child.Position(), parent.TransformPoint({1, 0, 0}));
    // Scale comes first, then rotation, then position: (1,0,0) becomes (2,0,0), then (0,0,-2), and
    // adding (1,2,3) gives (1,2,1).
    ExpectNear(child.Position(), {1, 2, 1});  // +x turned to -z, doubled, moved
    EXPECT_EQ(parent.ChildCount(), 1);
    // The child is already below this parent, so the call would close a loop in the hierarchy and
    // must throw.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST_F(TransformTest, DirectionsFollowRotation) {
    auto& t = GameObject::Create("t").GetTransform();
    t.SetEulerAngles({0, -90, 0});
    ExpectNear(t.Forward(), Vec3::Left);
    ExpectNear(t.Right(), Vec3::Forward);
    ExpectNear(t.Up(), Vec3::Up);
    t.SetRotation(IdentityRotation());
    t.LookAt({0, 0, -10});
    ExpectNear(t.Forward(), Vec3::Back);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    struct Probe : Behaviour {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& probe = GameObject::Create("probe").AddComponent<Probe>();
    // The probe's own active flag stays on; only the inactive parent disables it, and OnDisable
    // must come exactly once.
    probe.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_EQ(probe.disables, 1);
    EXPECT_FALSE(probe.GetGameObject().ActiveInHierarchy());
}

}  // namespace
