// Dynamic bodies: resting on colliders and the ground, bouncing, the force modes and explosions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/core/MathTypes.h"

using namespace Engine;
using Engine::Testing::PhysicsFixture;

namespace {

// Checks the stepped motion of rigidbodies by building small scenes, running fixed 0.02 s steps
// and comparing position and velocity with values worked out by hand. The scenes come from the
// Box, Ball and Body builders of PhysicsFixture, and each check follows the same path: build, act,
// step, read back. Forces and moves are asked for first and looked at only after a step, because
// they take effect there. Tests that loop over cases reuse one scene, so they destroy their
// objects and run a frame before the next case.
class DynamicsTest : public PhysicsFixture {};

struct RestCase {
    const char* name;
    std::function<void()> floor;
    bool boxBody;
    float restY;  // centre height of the resting unit body
};

TEST_F(DynamicsTest, DroppedBodyComesToRestOnTopOfWhatIsBelow) {
    const std::vector<RestCase> cases = {
        {"sphere on box", [] { Box("Floor", Vector3(0), Vector3(4, 1, 4)); }, false, 1.0f},
        {"sphere on scaled box", [] { Box("Floor", Vector3(0)).GetTransform().SetLocalScale(Vector3(4, 1, 4)); }, false, 1.0f},
        {"sphere on yawed box", [] { Box("Floor", Vector3(0), Vector3(4, 1, 2)).GetTransform().SetEulerAngles(Vector3(0, 90, 0)); }, false,
         1.0f},
        {"sphere on box off-centre child",
         [] {
             // The root sits at y = -1 and the child at local y = 1, so the collider ends up at
             // world y = 0 with its top at 0.5. A solver that used the local position would leave
             // the sphere one unit too high.
             GameObject& root = GameObject::Create("Root");
             root.GetTransform().SetPosition(Vector3(0, -1, 0));
             GameObject& child = Box("Floor", Vector3(0), Vector3(4, 1, 4));
             child.GetTransform().SetParent(&root.GetTransform(), false);
             child.GetTransform().SetLocalPosition(Vector3(0, 1, 0));
         },
         false, 1.0f},
        {"box on box", [] { Box("Floor", Vector3(0), Vector3(4, 1, 4)); }, true, 1.0f},
        {"box on yawed box", [] { Box("Floor", Vector3(0), Vector3(4, 1, 4)).GetTransform().SetEulerAngles(Vector3(0, 45, 0)); }, true,
         1.0f},
        {"sphere on sphere", [] { Ball("Floor", Vector3(0), 1.0f); }, false, 1.5f},
        {"sphere on the ground plane", [] { Physics::SetGroundPlane(-2); }, false, -1.5f},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.floor();
        GameObject& dropped = c.boxBody ? Box("Dropped", Vector3(0, 3, 0)) : Ball("Dropped", Vector3(0, 3, 0));
        Rigidbody& body = Body(dropped);
        // Falling the 2 units from y = 3 to y = 1 takes about 0.64 s, and the longest fall, 4.5
        // units to the ground plane, about 0.96 s. The rest of the three seconds is for settling.
        StepSeconds(3);
        EXPECT_NEAR(dropped.GetTransform().Position().y, c.restY, 0.01f);
        // The drop is centred on every floor, so sideways drift would mean that a contact pushed
        // along a wrong normal.
        EXPECT_NEAR(dropped.GetTransform().Position().x, 0, 1e-4f);
        EXPECT_LT(glm::length(body.Velocity()), 0.05f);

        // All cases share one scene, so a floor left behind would catch the next body. The ground
        // plane is no game object and has to be switched off separately.
        for (auto& object : GetRuntime().ActiveScene().RootGameObjects()) Destroy(object);
        Physics::SetGroundPlaneEnabled(false);
        StepFrames(1);
    }
}

// Two balls fall 4 units side by side, one pair of colliders with bounciness 1 and one with the
// default. The fall takes about 0.9 s and a full rebound as long again, so 150 steps (3 s) contain
// the first rebound's highest point.
TEST_F(DynamicsTest, BouncinessReboundsFastContactsOnly) {
    Box("BouncyFloor", Vector3(-5, 0, 0), Vector3(4, 1, 4)).GetComponent<BoxCollider>()->SetBounciness(1);
    Box("DullFloor", Vector3(5, 0, 0), Vector3(4, 1, 4));
    GameObject& bouncy = Ball("Bouncy", Vector3(-5, 5, 0));
    bouncy.GetComponent<SphereCollider>()->SetBounciness(1);
    GameObject& dull = Ball("Dull", Vector3(5, 5, 0));
    Body(bouncy);
    Body(dull);
    float bouncyPeak = 0, dullPeak = 0;
    bool bouncyLanded = false, dullLanded = false;
    for (int i = 0; i < 150; ++i) {
        StepFrames(1);
        const float by = bouncy.GetTransform().Position().y, dy = dull.GetTransform().Position().y;
        // A resting ball has its centre at y = 1.0, so below 1.1 counts as landed. The flag stays
        // set afterwards; the peak is gathered only from then on, since otherwise the starting
        // height of 5 would be taken for a rebound.
        bouncyLanded = bouncyLanded || by < 1.1f;
        dullLanded = dullLanded || dy < 1.1f;
        if (bouncyLanded) bouncyPeak = std::max(bouncyPeak, by);
        if (dullLanded) dullPeak = std::max(dullPeak, dy);
    }
    ASSERT_TRUE(bouncyLanded && dullLanded);
    EXPECT_GT(bouncyPeak, 4.0f);  // nearly elastic: back up towards the drop height
    EXPECT_LT(dullPeak, 1.02f);   // no bounce at all
}

// Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step
// time. With 10 on mass 2 that gives 0.1, 0.2, 5 and 10 in the order of the table, and a kinematic
// body stays at 0.
TEST_F(DynamicsTest, ForceModesChangeVelocityOverOneStep) {
    struct ModeCase {
        ForceMode mode;
        bool kinematic;
        float expectedSpeed;  // after one 0.02 s step of (10, 0, 0) on mass 2
    };
    const std::vector<ModeCase> cases = {
        {ForceMode::Force, false, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, false, 10.0f * 0.02f},
        {ForceMode::Impulse, false, 10.0f / 2},
        {ForceMode::VelocityChange, false, 10.0f},
        {ForceMode::Impulse, true, 0.0f},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& go = GameObject::Create("Body");
        // Gravity is off and the object has no collider, so the velocity can come from AddForce
        // alone.
        Rigidbody& body = Body(go, c.kinematic, false);
        body.SetMass(2);
        body.AddForce(Vector3(10, 0, 0), c.mode);
        EXPECT_EQ(body.Velocity(), Vector3(0));  // forces act at the next step
        StepFrames(1);
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-5f);
        StepFrames(1);  // and only once
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-5f);
        // Two steps at constant speed cover 0.04 s, for example 5 * 0.04 = 0.2 for the impulse.
        // This also pins the order inside a step: velocity changes before position, or the first
        // step would add no distance.
        EXPECT_NEAR(go.GetTransform().Position().x, c.expectedSpeed * 0.04f, 1e-5f);
        Destroy(go);
        StepFrames(1);
    }
}

// Each entry passes one NaN or infinite argument to a different setter or force call. The call
// must log exactly one error and leave the body falling normally.
TEST_F(DynamicsTest, NonFiniteInputsAreLoggedAndIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 bad(nan, 0, 0);
    const std::vector<std::pair<const char*, std::function<void(Rigidbody&)>>> calls = {
        {"SetMass", [&](Rigidbody& b) { b.SetMass(nan); }},
        {"SetMass inf", [&](Rigidbody& b) { b.SetMass(inf); }},
        {"SetVelocity", [&](Rigidbody& b) { b.SetVelocity(bad); }},
        {"SetAngularVelocity", [&](Rigidbody& b) { b.SetAngularVelocity(Vector3(0, inf, 0)); }},
        {"AddForce", [&](Rigidbody& b) { b.AddForce(bad, ForceMode::VelocityChange); }},
        {"AddTorque", [&](Rigidbody& b) { b.AddTorque(bad, ForceMode::VelocityChange); }},
        {"AddForceAtPosition", [&](Rigidbody& b) { b.AddForceAtPosition(Vector3(1, 0, 0), bad, ForceMode::Impulse); }},
        {"AddExplosionForce", [&](Rigidbody& b) { b.AddExplosionForce(nan, Vector3(0), 5); }},
        {"MovePosition", [&](Rigidbody& b) { b.MovePosition(bad); }},
        {"MoveRotation", [&](Rigidbody& b) { b.MoveRotation(Quaternion(nan, 0, 0, 0)); }},
        {"SetInertiaTensor", [&](Rigidbody& b) { b.SetInertiaTensor(bad); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        GameObject& go = Ball("Body", Vector3(0, 10, 0));
        Rigidbody& body = Body(go);
        // A mass other than the one under test is set first, so that a rejected SetMass shows as
        // an unchanged 2.
        body.SetMass(2);
        // Cleared after the set-up, so the count below belongs to the one call.
        Logs().Clear();
        call(body);
        EXPECT_EQ(Logs().Count(LogLevel::Error), 1u);
        EXPECT_FLOAT_EQ(body.Mass(), 2.0f);
        StepFrames(5);  // falls as if nothing had been asked
        const Vector3 p = go.GetTransform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // Five steps are 0.1 s of free fall, so -0.981. A stored bad force or velocity would show
        // up here even if the call itself had logged its error.
        EXPECT_NEAR(body.Velocity().y, -9.81f * 0.1f, 1e-3f);
        EXPECT_EQ(body.AngularVelocity(), Vector3(0));
        Destroy(go);
        StepFrames(1);
    }
}

// Gravity of -10 over 0.02 s gives -0.2. Drag is then tested alone, with gravity off: 10 * 0.02 =
// 0.2 of the speed is lost, leaving -0.2 * 0.8 = -0.16.
TEST_F(DynamicsTest, GravityAndDragShapeTheFall) {
    GameObject& go = GameObject::Create("Falling");
    Rigidbody& body = Body(go);
    Physics::SetGravity(Vector3(0, -10, 0));
    StepFrames(1);
    EXPECT_NEAR(body.Velocity().y, -0.2f, 1e-6f);
    body.SetDrag(10);  // loses 20% of its speed per step
    body.SetUseGravity(false);
    StepFrames(1);
    EXPECT_NEAR(body.Velocity().y, -0.16f, 1e-6f);
}

TEST_F(DynamicsTest, ExplosionPushesAwayFallingOffToNothingAtTheRadius) {
    auto ball = [&](const char* name, const Vector3& at) -> Rigidbody& { return Body(Ball(name, at), false, false); };
    Rigidbody& near = ball("Near", Vector3(2, 0, 0));  // nearest surface point 1.5 away
    Rigidbody& mid = ball("Mid", Vector3(0, 0, -4));   // 3.5 away
    Rigidbody& far = ball("Far", Vector3(10, 0, 0));   // beyond the radius
    Rigidbody& lifted = ball("Lifted", Vector3(-2, 0, 0));
    // VelocityChange keeps mass out of the result, so the numbers below are the falloff itself: 10
    // * (1 - 1.5 / 5) = 7 and 10 * (1 - 3.5 / 5) = 3.
    for (Rigidbody* body : {&near, &mid, &far}) body->AddExplosionForce(10, Vector3(0), 5, 0, ForceMode::VelocityChange);
    lifted.AddExplosionForce(10, Vector3(0), 5, 1.5f, ForceMode::VelocityChange);
    StepFrames(1);
    // Linear falloff: 10 * (1 - d / 5).
    EXPECT_NEAR(near.Velocity().x, 7.0f, 1e-4f);
    EXPECT_NEAR(glm::length(near.Velocity()), 7.0f, 1e-4f);
    EXPECT_NEAR(mid.Velocity().z, -3.0f, 1e-4f);
    EXPECT_EQ(far.Velocity(), Vector3(0));
    // The upward modifier tilts the push upwards as if the explosion sat 1.5 lower.
    EXPECT_LT(lifted.Velocity().x, 0);
    // Seen from (0, -1.5, 0), the nearest surface point (-1.5, 0, 0) lies at exactly 45 degrees,
    // hence equal parts sideways and up. The strength still uses the unshifted distance of 1.5, so
    // the length stays 7.
    EXPECT_NEAR(lifted.Velocity().y, -lifted.Velocity().x, 1e-4f);
    EXPECT_NEAR(glm::length(lifted.Velocity()), 7.0f, 1e-4f);
}

TEST_F(DynamicsTest, KinematicBodyMovesOnlyWhenTold) {
    GameObject& go = Ball("Kinematic", Vector3(0, 5, 0));
    Rigidbody& body = Body(go, true);
    // The box spans y = 4 to 5 and the ball reaches down to 4.5, so they overlap from the start.
    // Neither this contact nor gravity, which is left on, may move a kinematic body.
    Box("Floor", Vector3(0, 4.5f, 0));
    StepFrames(10);
    EXPECT_EQ(go.GetTransform().Position(), Vector3(0, 5, 0));
    body.MovePosition(Vector3(1, 2, 3));
    // MovePosition only records a target; the transform keeps its old value until the next step.
    EXPECT_EQ(go.GetTransform().Position(), Vector3(0, 5, 0));
    StepFrames(1);
    EXPECT_EQ(go.GetTransform().Position(), Vector3(1, 2, 3));
}

}  // namespace
