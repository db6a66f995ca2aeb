// Particle systems: play/stop with children, emission, the start values, the end of a
// non-looping system, what a finished system does to its object; and the trail's point history.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

class RenderParticles : public EngineFixture {
protected:
    ParticleSystem& MakeSystem(const char* name, Transform* parent = nullptr) {
        auto& ps = GameObject::Create(name, parent).AddComponent<ParticleSystem>();
        return ps;
    }
    // A burst that is over after `lifetime` seconds, played on awake.
    ParticleSystem& MakeOneShot(const char* name, float lifetime, ParticleStopAction action, Transform* parent = nullptr) {
        auto& ps = MakeSystem(name, parent);
        ps.Main().loop = false;
        ps.Main().duration = 0.1f;
        ps.Main().startLifetime = lifetime;
        ps.Main().stopAction = action;
        ps.Emission().rateOverTime = 0;
        ps.Emission().burstCount = 5;
        return ps;
    }
};

TEST_F(RenderParticles, PlayAndStopReachChildrenUnlessToldNot) {
    ParticleSystem& root = MakeSystem("Fire");
    ParticleSystem& child = MakeSystem("Sparks", &root.GetTransform());
    ParticleSystem& grandChild = MakeSystem("Smoke", &child.GetTransform());
    for (ParticleSystem* ps : {&root, &child, &grandChild}) {
        ps->Main().playOnAwake = false;
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    }

    root.Play();
    EXPECT_TRUE(root.IsPlaying() && child.IsPlaying() && grandChild.IsPlaying());
    root.Stop(false);
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    root.Stop();
    EXPECT_FALSE(child.IsPlaying() || grandChild.IsPlaying());
    child.Play(false);
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_FALSE(root.IsPlaying() || grandChild.IsPlaying());
}

TEST_F(RenderParticles, EmitsAtItsRateWithTheStartValuesAndStopsEmittingOnStop) {
    ParticleSystem& ps = MakeSystem("Hit");
    auto& main = ps.Main();
    main.startColor = Color(1, 0.5f, 0, 1);
    main.startSpeed = 4;
    main.startSpeedMultiplier = 0.5f;
    main.startLifetime = 0.5f;
    main.startSize = 0.25f;
    ps.Emission().rateOverTime = 20;
    ps.Shape().shape = ParticleShapeType::Sphere;
    ps.Play();  // played on awake already; playing again changes nothing

    StepSeconds(1.0);
    // Half a second of lifetime at 20 per second keeps about 10 alive.
    EXPECT_NEAR(ps.ParticleCount(), 10, 1);
    for (const Particle& p : ps.Particles()) {
        EXPECT_EQ(p.color, main.startColor);
        EXPECT_EQ(p.size, 0.25f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        EXPECT_LT(p.age, 0.5f);
    }

    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());  // what was emitted lives out its lifetime
    StepSeconds(0.55);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsStopped());
}

TEST_F(RenderParticles, ANonLoopingSystemPlaysUntilItsLastParticleDied) {
    ParticleSystem& ps = MakeSystem("Burst");
    ps.Main().playOnAwake = false;
    ps.Main().loop = false;
    ps.Main().duration = 0.5f;
    ps.Main().startLifetime = 1.0f;
    ps.Emission().rateOverTime = 0;
    ps.Emission().burstCount = 12;
    ps.Play();
    StepFrames(1);
    EXPECT_EQ(ps.ParticleCount(), 12);
    StepSeconds(0.8);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    StepSeconds(0.3);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());

    ps.Emit(3);  // by hand, playing or not
    EXPECT_EQ(ps.ParticleCount(), 3);
}

TEST_F(RenderParticles, AFinishedSystemLeavesDisablesOrDestroysItsObject) {
    for (ParticleStopAction action : {ParticleStopAction::None, ParticleStopAction::Disable, ParticleStopAction::Destroy}) {
        SCOPED_TRACE(static_cast<int>(action));
        ParticleSystem& ps = MakeOneShot("Hit", 0.5f, action);
        Ref<GameObject> object = &ps.GetGameObject();
        StepSeconds(0.3);
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->ActiveSelf());
        EXPECT_GT(ps.ParticleCount(), 0);
        StepSeconds(0.4);
        EXPECT_EQ(static_cast<bool>(object), action != ParticleStopAction::Destroy);
        if (object) {
            EXPECT_EQ(object->ActiveSelf(), action == ParticleStopAction::None);
            Destroy(*object);
        }
        StepFrames(1);
    }
}

TEST_F(RenderParticles, TheStopActionWaitsForTheSystemsBelowAndRunsOncePerPlay) {
    ParticleSystem& root = MakeOneShot("Explosion", 0.2f, ParticleStopAction::Disable);
    ParticleSystem& smoke = MakeOneShot("Smoke", 1.0f, ParticleStopAction::None, &root.GetTransform());
    StepSeconds(0.5);
    EXPECT_TRUE(root.IsStopped());
    EXPECT_TRUE(root.GetGameObject().ActiveSelf());  // the smoke still drifts
    StepSeconds(0.6);
    EXPECT_TRUE(smoke.IsStopped());
    EXPECT_FALSE(root.GetGameObject().ActiveSelf());

    // Pooled: activated again it plays on awake and puts itself away once more.
    int disabled = 0;
    root.GetGameObject().SetActive(true);
    EXPECT_TRUE(root.IsPlaying());
    for (int frame = 0; frame < 120; ++frame) {
        StepFrames(1);
        if (!root.GetGameObject().ActiveSelf()) {
            ++disabled;
            break;
        }
    }
    EXPECT_EQ(disabled, 1);

    // A looping system stopped by hand finishes when its last particle has died.
    ParticleSystem& fire = MakeSystem("Fire");
    fire.Main().startLifetime = 0.3f;
    fire.Main().stopAction = ParticleStopAction::Destroy;
    Ref<GameObject> fireObject = &fire.GetGameObject();
    StepSeconds(1.0);
    EXPECT_TRUE(fireObject);
    fire.Stop();
    StepSeconds(0.4);
    EXPECT_FALSE(fireObject);
}

TEST_F(RenderParticles, ATrailRecordsWhereItMovedAndForgetsOldPoints) {
    auto& trail = GameObject::Create("Blade").AddComponent<TrailRenderer>();
    trail.SetTime(0.25f);
    trail.SetMinVertexDistance(0.05f);
    Transform& t = trail.GetTransform();
    for (int i = 0; i < 30; ++i) {
        t.SetPosition({0.1f * static_cast<float>(i), 0, 0});
        StepFrames(1);
    }
    // A quarter second at 60 frames per second: about 15 points, the newest where the blade is.
    EXPECT_NEAR(trail.PositionCount(), 15, 1);
    EXPECT_NEAR(trail.GetPosition(trail.PositionCount() - 1).x, 2.9f, 1e-4f);
    StepFrames(5);  // standing still adds nothing
    EXPECT_LE(trail.PositionCount(), 11);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
    // Outside the points: a clear error, not a read past the ring.
    for (int index : {-1, 0, TrailRenderer::kMaxPoints}) {
        EXPECT_THROW(trail.GetPosition(index), std::out_of_range) << index;
        EXPECT_THROW(trail.GetPointAge(index), std::out_of_range) << index;
    }
}

TEST_F(RenderParticles, AnEmissionRateBeyondWhatFitsFillsTheSystem) {
    for (float rate : {1e12f, std::numeric_limits<float>::infinity()}) {
        ParticleSystem& ps = MakeSystem("Burst");
        ps.Main().maxParticles = 50;
        ps.Emission().rateOverTime = rate;
        ps.Play();
        StepFrames(2);
        EXPECT_EQ(ps.ParticleCount(), 50) << rate;
        Destroy(ps.GetGameObject());
        StepFrames(1);
    }
}

}  // namespace
