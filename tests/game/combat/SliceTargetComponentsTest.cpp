// The dressings that follow a target's hits, health and death: the item burst, the blend
// shape and particle speed by health, effects played by hits, the scaler, the upright check,
// the unparenting at death and the shared material of a group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/combat/MaterialGroup.h"
#include "game/combat/RigidMaterialSetter.h"
#include "game/combat/SliceTargetAutoScaler.h"
#include "game/combat/SliceTargetHitCounter.h"
#include "game/combat/SliceTargetItemSpawner.h"
#include "game/combat/SliceTargetParticleModule.h"
#include "game/combat/SliceTargetParticlePlayer.h"
#include "game/combat/SliceTargetSkinnedFiller.h"
#include "game/combat/SliceTargetTrailChecker.h"
#include "game/combat/UnparentTrigger.h"
#include "support/GameFixture.h"

using Engine::GameObject;
using Engine::Ref;

namespace {

// A target whose health the test sets, hit and killed as its dressings hear it.
class TestTarget : public KovrenGame::SliceTargetBase {
public:
    // Writes the health without raising an event, so a dressing that follows health on hits sees
    // the new value at the next Hit.
    void SetHealth(float current) { _currentHealth = current; }
    void Hit() { onSwordHitEvent.Invoke(); }
    void Die() { onKilledEvent.Invoke(); }
};

// The tests build a target, hang one dressing under it with Dress, then raise hits and the death
// by hand and watch what the dressing changes. Dressings find their target through the hierarchy
// and listen to its events. Several of them finish their set-up a moment after waking, so many
// tests step a fraction of a second before they look.
class SliceTargetComponentsTest : public KovrenTesting::GameFixture {
protected:
    // A built target of that health (reference health min(health, 100)).
    TestTarget& Target(float health = 100) {
        auto& target = GameObject::Create("Target").AddComponent<TestTarget>();
        target.health = health;
        // The target is built during this frame, from the health set just above; without it the
        // reference health would still be missing.
        StepFrames(1);
        return target;
    }
    // A dressing of type T under the target, set up by `setUp` before it wakes.
    template <class T, class F>
    T& Dress(TestTarget& target, F setUp) {
        auto& object = GameObject::Create("Dressing", &target.GetTransform());
        // Adding the component to an inactive object holds back its waking until setUp has filled
        // the fields. On an active object it would wake with default values and miss its settings.
        object.SetActive(false);
        auto& dressing = object.AddComponent<T>();
        setUp(dressing);
        object.SetActive(true);
        return dressing;
    }
    Engine::ParticleSystem& Effect(const char* name) {
        auto& effect = GameObject::Create(name).AddComponent<Engine::ParticleSystem>();
        effect.Main().playOnAwake = false;
        // Stopped and cleared, so an effect found playing later was started by a dressing.
        effect.Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        return effect;
    }
    // Reads the state and then clears the effect, so the next call reports just what was played
    // since this one.
    static bool PlayedAndReset(Engine::ParticleSystem& effect) {
        const bool played = effect.IsPlaying();
        effect.Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        return played;
    }
    Engine::SkinnedMeshRenderer& Skinned() {
        auto& renderer = GameObject::Create("Skinned").AddComponent<Engine::SkinnedMeshRenderer>();
        // Two shapes, so that index 1 is valid for the filler that does not use the first.
        renderer.SetBlendShapeCount(2);
        return renderer;
    }
    // An item prefab: a plain object of that name.
    static Engine::Prefab<GameObject> Item(const std::string& name) {
        // The name is captured by value because the prefab runs the lambda after the reference
        // parameter is gone.
        return Engine::Prefab<GameObject>(name, [name]() -> GameObject& { return GameObject::Create(name); });
    }
    GameObject& Point(const char* name, Engine::Vector3 at) {
        auto& point = GameObject::Create(name);
        point.GetTransform().SetPosition(at);
        return point;
    }
};

TEST_F(SliceTargetComponentsTest, TheHealthShareIsClampedAndFullOrEmptyWithNothingToDivideBy) {
    struct Case {
        float health, current, min, max, share;
    };
    // The share is (health / reference - min) / (max - min), held between 0 and 1: 75 of 100
    // between 0.5 and 1 gives 0.25 / 0.5 = 0.5, and 40 falls below the range and gives 0. With
    // both bounds at 0.5 there is no range to divide by, so 0.2 reads as empty and 0.6 as full. A
    // health of 400 is measured against a reference of 100 and held at 1.
    const Case cases[] = {
        {100, 100, 0, 1, 1}, {100, 50, 0, 1, 0.5f},    {100, 75, 0.5f, 1, 0.5f}, {100, 40, 0.5f, 1, 0},
        {400, 400, 0, 1, 1}, {100, 20, 0.5f, 0.5f, 0}, {100, 60, 0.5f, 0.5f, 1}, {100, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        auto& target = Target(c.health);
        target.SetHealth(c.current);
        EXPECT_FLOAT_EQ(KovrenGame::HealthFraction(target, c.min, c.max), c.share) << c.health << " " << c.current << " " << c.min;
    }
    // No frame is stepped, so the reference health is still missing and the share must read 0 and
    // not divide by it.
    auto& unbuilt = GameObject::Create("Unbuilt").AddComponent<TestTarget>();  // no reference health yet
    EXPECT_FLOAT_EQ(KovrenGame::HealthFraction(unbuilt, 0, 1), 0);
    EXPECT_FLOAT_EQ(KovrenGame::BlendValue(1, 0, 100, false), 100);
    EXPECT_FLOAT_EQ(KovrenGame::BlendValue(1, 0, 100, true), 0);
    // Reversed, the value counts down from the top: 100 - 0.25 * (100 - 20) = 80.
    EXPECT_FLOAT_EQ(KovrenGame::BlendValue(0.25f, 20, 100, true), 80);
}

TEST_F(SliceTargetComponentsTest, ADressingHearsOnlyItsOwnTargetAndOnlyWhileEnabled) {
    auto& target = Target();
    auto& other = Target();
    auto& counter = Dress<KovrenGame::SliceTargetHitCounter>(target, [](auto& c) { c.hitCount = 5; });
    EXPECT_EQ(counter.SliceTarget(), &target);
    target.Hit();
    // A hit on the other target must not reach this counter, or the 4 below would be 3.
    other.Hit();
    EXPECT_EQ(counter.RemainingHitCount(), 4);
    counter.GetGameObject().SetActive(false);
    target.Hit();
    EXPECT_EQ(counter.RemainingHitCount(), 4);
    // Waking again resumes listening without a reset: the count goes on from 4 to 3.
    counter.GetGameObject().SetActive(true);
    target.Hit();
    EXPECT_EQ(counter.RemainingHitCount(), 3);
}

TEST_F(SliceTargetComponentsTest, AHitCounterSetsItsCountOnceTheTargetIsBuiltAndKeepsEarlierHits) {
    auto& target = Target(7.4f);
    auto& text = GameObject::Create("Label").AddComponent<Engine::Text>();
    auto& counter = Dress<KovrenGame::SliceTargetHitCounter>(target, [&](auto& c) {
        c.getSliceTargetHealthAsHitCount = true;
        c.sliceTargetTextField = &text;
        c.prefix = "x";
    });
    EXPECT_EQ(text.GetText(), "x3");  // the design count until the target's is known
    StepFrames(1);
    // This hit lands before the target's health has replaced the design count.
    target.Hit();
    StepSeconds(0.25);
    // 7.4 rounds to 7 and the early hit is taken off, which leaves 6; simply overwriting the count
    // would give 7.
    EXPECT_EQ(counter.RemainingHitCount(), 6);  // nearest(7.4) less the hit already taken
    EXPECT_EQ(text.GetText(), "x6");

    // The second half uses up a counter of two hits before its delayed set-up has run.
    auto& fast = Target();
    int finished = 0;
    auto& early = Dress<KovrenGame::SliceTargetHitCounter>(fast, [&](auto& c) {
        c.hitCount = 2;
        c.onHitCountFinished.Add([&] { ++finished; });
    });
    fast.Hit();
    fast.Hit();
    // The finished event comes with the second hit itself, not with the later set-up.
    EXPECT_EQ(finished, 1);
    StepSeconds(0.25);  // the late count does not reopen a finished counter
    EXPECT_TRUE(early.IsHitFinished());
    EXPECT_EQ(early.RemainingHitCount(), 0);
    // Still 1: the delayed set-up must not announce the end a second time.
    EXPECT_EQ(finished, 1);
}

TEST_F(SliceTargetComponentsTest, AnItemBurstJumpsTheItemsToTheSpawnPositionsInTurnAndRemovesThemLater) {
    auto& target = Target();
    auto& start = Point("Start", {0, 1, 5});
    auto& first = Point("First", {-1, 0, 8});
    auto& second = Point("Second", {1, 0, 8});
    auto& spawner = Dress<KovrenGame::SliceTargetItemSpawner>(target, [&](auto& s) {
        // Three items share two positions, so they are dealt out in turn: the first item to First,
        // the second to Second and the third to First again.
        s.spawnableObjectTemplates = {Item("Coin0"), Item("Coin1"), Item("Coin2")};
        s.spawnStartRoot = &start.GetTransform();
        s.possibleSpawnPositionsList = {&first.GetTransform(), &second.GetTransform()};
    });
    target.Die();
    const auto items = spawner.SpawnedObjects();
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : items) {
        // Right after the death the items exist at the start point with zero scale; moving and
        // growing come with the following frames.
        EXPECT_EQ(item->GetTransform().Position(), start.GetTransform().Position());
        EXPECT_EQ(item->GetTransform().LocalScale(), Engine::Vec3::Zero);
    }
    StepSeconds(0.25);  // the first has landed, the second is on its way
    EXPECT_NEAR(glm::distance(items[0]->GetTransform().Position(), first.GetTransform().Position()), 0, 1e-3f);
    EXPECT_NEAR(items[0]->GetTransform().LocalScale().x, 1, 1e-3f);
    // The items leave one after another, so at 0.25 s the third has not begun to grow.
    EXPECT_EQ(items[2]->GetTransform().LocalScale(), Engine::Vec3::Zero);
    // The burst has to go on for the others when one of its items disappears in the middle of its
    // jump.
    Engine::Destroy(items[1].Get());  // picked up in flight
    StepSeconds(0.5);
    EXPECT_NEAR(glm::distance(items[2]->GetTransform().Position(), first.GetTransform().Position()), 0, 1e-3f);
    // This brings the time since the burst to 14.75 s, with the items still lying there; at 16.25
    // s they are gone.
    StepSeconds(14);
    EXPECT_TRUE(items[0] && items[2]);
    StepSeconds(1.5);
    EXPECT_FALSE(items[0] || items[2]);

    // A second burst with no spawn positions lands on the end root; disabling removes it.
    auto& end = Point("End", {0, 0, 12});
    spawner.spawnEndRoot = &end.GetTransform();
    // With the list empty the end root is used instead. It has no effect while positions are
    // listed.
    spawner.possibleSpawnPositionsList.clear();
    target.Die();
    const auto again = spawner.SpawnedObjects();
    ASSERT_EQ(again.size(), 3u);
    StepSeconds(0.7);
    EXPECT_NEAR(glm::distance(again[1]->GetTransform().Position(), end.GetTransform().Position()), 0, 1e-3f);
    // The items are not children of the spawner, so switching it off would leave them behind if it
    // did not remove them itself.
    spawner.GetGameObject().SetActive(false);
    StepFrames(1);
    EXPECT_FALSE(again[0] || again[1] || again[2]);
}

TEST_F(SliceTargetComponentsTest, ARandomBurstLandsOnTheGroundWithinItsRadiusOfTheEndRoot) {
    auto& target = Target();
    auto& end = Point("End", {2, 0.5f, 10});
    auto& spawner = Dress<KovrenGame::SliceTargetItemSpawner>(target, [&](auto& s) {
        // Eight items instead of one or two, so that a landing outside the radius has more chances
        // to show.
        s.spawnableObjectTemplates = std::vector<Engine::Prefab<GameObject>>(8, Item("Coin"));
        s.spawnEndRoot = &end.GetTransform();
        s.useRandomSpawn = true;
        s.randomSpawnRadius = 1.5f;
    });
    target.Die();
    // Long enough for all eight items to leave in turn and land.
    StepSeconds(1.7);
    for (const auto& item : spawner.SpawnedObjects()) {
        const Engine::Vector3 offset = item->GetTransform().Position() - end.GetTransform().Position();
        // The spread is flat: items land at the height of the end root, here 0.5, and the radius
        // is measured in x and z alone.
        EXPECT_NEAR(offset.y, 0, 1e-3f);
        EXPECT_LE(glm::length(Engine::Vector2(offset.x, offset.z)), 1.5f + 1e-3f);
    }
}

TEST_F(SliceTargetComponentsTest, ASkinnedFillerFollowsHealthAtOnceOrSmoothly) {
    // A health of 80 is also the reference, so the later 20 is a share of 0.25.
    auto& target = Target(80);
    auto& sharp = Skinned();
    auto& soft = Skinned();
    Dress<KovrenGame::SliceTargetSkinnedFiller>(target, [&](auto& f) {
        f.skinnedMeshRenderers = {&sharp};
        f.skinnedMeshIndex = 1;
        f.reverseFill = true;
    });
    auto& smooth = Dress<KovrenGame::SliceTargetSkinnedFiller>(target, [&](auto& f) {
        f.skinnedMeshRenderers = {&soft};
        f.smooth = true;
        f.minBlend = 20;
    });
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(sharp.GetBlendShapeWeight(1), 0);  // full health, reversed
    target.SetHealth(20);
    target.Hit();
    // A quarter of the health is left, and reversed from 0 to 100 that gives 75, set within the
    // hit.
    EXPECT_FLOAT_EQ(sharp.GetBlendShapeWeight(1), 75);
    // With a minimum of 20 the goal is 20 + 0.25 * 80 = 40; the weight itself is still moving.
    EXPECT_FLOAT_EQ(smooth.TargetBlend(), 40);
    const float before = soft.GetBlendShapeWeight(0);
    StepFrames(1);
    // The weight may be on either side of 40 when the hit comes, so the check is that one frame
    // does not take it below the lower of the two.
    EXPECT_GT(soft.GetBlendShapeWeight(0), std::min(before, 40.0f) - 1e-3f);
    StepSeconds(2);
    // The smoothing closes in on the goal without having to meet it exactly, hence the wide
    // tolerance after two seconds.
    EXPECT_NEAR(soft.GetBlendShapeWeight(0), 40, 0.5f);
}

TEST_F(SliceTargetComponentsTest, AParticleModulePlaysEveryFewHitsFollowsHealthAndTakesItsRenderersColour) {
    auto& target = Target(100);
    auto& effect = Effect("Sparks");
    // The half alpha is there to show which parts of the colour are copied.
    effect.Main().startColor = {1, 1, 1, 0.5f};
    auto& body = GameObject::Create("Body").AddComponent<Engine::MeshRenderer>();
    Engine::Material plain("Plain"), paint("Paint", Engine::ShaderKind::Lit, {0.2f, 0.4f, 0.6f, 1});
    // Paint sits in slot 1, the slot copyIndex names; a module that read slot 0 would copy the
    // plain colour.
    body.SetSharedMaterials({Ref<Engine::Material>(&plain), Ref<Engine::Material>(&paint)});
    Dress<KovrenGame::SliceTargetParticleModule>(target, [&](auto& m) {
        m.particleList = {&effect};
        m.playOnEveryHit = true;
        m.spawnOnFirstHit = true;
        m.spawnPerHitCount = 2;
        m.adjustSpeed = true;
        m.colorCopyRenderer = &body;
        m.copyIndex = 1;
    });
    // The colour and the starting speed are set a little after waking, so the test waits before
    // reading them.
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(effect.Main().startSpeedMultiplier, 100);
    // Red, green and blue come from the renderer's material, while the alpha of 0.5 stays that of
    // the effect.
    EXPECT_EQ(effect.Main().startColor, Engine::Color(0.2f, 0.4f, 0.6f, 0.5f));

    std::vector<bool> played;
    for (float health : {90.0f, 80.0f, 70.0f, 60.0f, 50.0f}) {
        // The health is set before the hit because the module reads it when the hit arrives.
        target.SetHealth(health);
        target.Hit();
        played.push_back(PlayedAndReset(effect));
    }
    // The first hit plays, then every second one after it: hits 1, 3 and 5.
    EXPECT_EQ(played, (std::vector<bool>{true, false, true, false, true}));
    // The last hit left 50 of 100 health, and the speed follows it down from 100 to 50.
    EXPECT_FLOAT_EQ(effect.Main().startSpeedMultiplier, 50);

    // A slot the renderer lacks copies nothing.
    auto& other = Effect("Other");
    Dress<KovrenGame::SliceTargetParticleModule>(target, [&](auto& m) {
        m.particleList = {&other};
        m.colorCopyRenderer = &body;
        m.copyIndex = 5;
    });
    StepSeconds(0.45);
    // The index 5 lies past the two materials, so the effect keeps the white it started with.
    EXPECT_EQ(other.Main().startColor, Engine::Color::White());
}

TEST_F(SliceTargetComponentsTest, AParticleModuleWithoutEveryHitPlaysOnceAndAtDeathRemovesOrReplays) {
    auto& target = Target();
    auto& once = Effect("Once");
    auto& doomed = Effect("Doomed");
    Dress<KovrenGame::SliceTargetParticleModule>(target, [&](auto& m) {
        // playOnEveryHit is not set, so the first hit plays the effect and later ones do not.
        m.particleList = {&once};
        m.spawnOnDeath = true;
    });
    Dress<KovrenGame::SliceTargetParticleModule>(target, [&](auto& m) {
        m.particleList = {&doomed};
        // Both death options are set on purpose: removal has to win over the replay.
        m.destroyOnKill = true;
        m.spawnOnDeath = true;
    });
    target.Hit();
    EXPECT_TRUE(PlayedAndReset(once));
    // Clears what the first hit started, so that the check after the death sees just what the
    // death did.
    PlayedAndReset(doomed);
    target.Hit();
    EXPECT_FALSE(PlayedAndReset(once));
    // Taken before the death, because the plain reference `doomed` must not be used once the
    // object is gone, whereas a Ref can be asked whether it still exists.
    const Ref<GameObject> doomedObject(&doomed.GetGameObject());
    target.Die();
    EXPECT_TRUE(PlayedAndReset(once));
    // Read before the next frame, while the effect still exists.
    EXPECT_FALSE(doomed.IsPlaying());
    StepFrames(1);
    EXPECT_FALSE(doomedObject);
}

TEST_F(SliceTargetComponentsTest, AParticlePlayerPlaysOnTheFirstHitOnlyAndAtDeath) {
    auto& target = Target();
    auto& effect = Effect("Splinters");
    Dress<KovrenGame::SliceTargetParticlePlayer>(target, [&](auto& p) {
        p.particleList = {&effect};
        p.playOnHit = true;
        // Narrows playOnHit to the first hit; the effect at death does not count as one and plays
        // all the same.
        p.playOnFirstHitOnly = true;
        p.playOnDeath = true;
    });
    target.Hit();
    EXPECT_TRUE(PlayedAndReset(effect));
    target.Hit();
    EXPECT_FALSE(PlayedAndReset(effect));
    target.Die();
    EXPECT_TRUE(PlayedAndReset(effect));
}

TEST_F(SliceTargetComponentsTest, AnAutoScalerScalesOnceAfterItsDelayAndAManualOneWaitsToBeAsked) {
    auto& target = Target();
    auto& body = GameObject::Create("Body");
    auto& scaler = Dress<KovrenGame::SliceTargetAutoScaler>(target, [&](auto& s) {
        s.targetTransform = &body.GetTransform();
        s.targetScale = {2, 2, 2};
        s.duration = 0.2f;
        s.delay = 0.1f;
        s.startOnHit = true;
    });
    target.Hit();
    // Still inside the 0.1 s delay, so the scale has not moved.
    StepSeconds(0.05);
    EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 1);
    // 0.35 s after the hit, past the delay and the 0.2 s of scaling.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 2);
    // Puts the body back to 1, so that a second run would be visible; the 0.4 s below would be
    // enough for a whole one.
    body.GetTransform().SetLocalScale(Engine::Vec3::One);
    target.Hit();  // once only
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(scaler.IsStarted());

    auto& manual = Dress<KovrenGame::SliceTargetAutoScaler>(target, [&](auto& s) {
        s.targetTransform = &body.GetTransform();
        s.targetScale = {3, 3, 3};
        s.duration = 0.2f;
        s.startOnDeath = true;
        // The manual flag outranks startOnDeath: the death below starts nothing until StartScale
        // is called.
        s.manuelSet = true;
    });
    target.Die();
    EXPECT_FALSE(manual.IsStarted());
    manual.StartScale();
    // Half of the 0.2 s, so the scale is caught somewhere between 1 and 3.
    StepSeconds(0.1);
    manual.GetGameObject().SetActive(false);  // disabling stops the tween where it is
    const float stopped = body.GetTransform().LocalScale().x;
    StepSeconds(0.3);
    // The tween has to end with the component; one left running would reach 3 within the 0.3 s
    // stepped here.
    EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, stopped);
    EXPECT_LT(stopped, 3);
}

TEST_F(SliceTargetComponentsTest, ATrailCheckerStartedByAHitAndByTheDeathShowsItsTrailOnlyWhileUpright) {
    auto& target = Target();
    auto& trail = GameObject::Create("Trail");
    auto& checker = Dress<KovrenGame::SliceTargetTrailChecker>(target, [&](auto& c) {
        c.target = &trail;
        c.startOnHit = true;
        c.startOnDeath = true;
    });
    target.Hit();
    // The checks come one second apart, counted from the hit, and the death falls halfway between
    // two of them.
    StepSeconds(0.5);
    target.Die();  // already checking: no second check half a second out of step
    EXPECT_TRUE(checker.IsChecking());
    checker.GetTransform().SetEulerAngles({30, 0, 0});  // cos 30° ≈ 0.87: leaning too far
    StepSeconds(0.4);
    // At 0.9 s the checker is already tilted, but the trail stays until the next check.
    EXPECT_TRUE(trail.ActiveSelf());
    // At 1.1 s the check due at 1 s has run and hidden the trail. The limit lies between the
    // cosines of the two angles used here.
    StepSeconds(0.2);
    EXPECT_FALSE(trail.ActiveSelf());
    checker.GetTransform().SetEulerAngles({20, 0, 0});  // cos 20° ≈ 0.94
    StepSeconds(0.6);
    // At 1.7 s the trail must still be hidden. A second round of checks begun by the death would
    // have run at 1.5 s and shown it.
    EXPECT_FALSE(trail.ActiveSelf());
    // Takes the time to 2.2 s, past the check at 2 s that finds the checker upright enough.
    StepSeconds(0.5);
    EXPECT_TRUE(trail.ActiveSelf());
}

TEST_F(SliceTargetComponentsTest, AnUnparentTriggerMovesItsTransformOutOfTheTargetAtDeath) {
    // The target gets a parent of its own, so the test can tell a move up to that parent from a
    // move to the scene root.
    auto& holder = GameObject::Create("Holder");
    auto& target = GameObject::Create("Target", &holder.GetTransform()).AddComponent<TestTarget>();
    StepFrames(1);
    auto& confetti = GameObject::Create("Confetti", &target.GetTransform());
    confetti.GetTransform().SetPosition({1, 2, 3});
    // The trigger sits on the target's own object here, not on a child, and has to find the target
    // there too.
    auto& trigger = target.GetGameObject().AddComponent<KovrenGame::UnparentTrigger>();
    trigger.targetTransform = &confetti.GetTransform();
    EXPECT_EQ(trigger.SliceTarget(), &target);
    target.Hit();
    // A hit must not release the transform; that waits for the death.
    EXPECT_EQ(confetti.GetTransform().Parent(), &target.GetTransform());
    target.Die();
    EXPECT_EQ(confetti.GetTransform().Parent(), &holder.GetTransform());
    // The world position is kept through the change of parent, so nothing jumps on screen.
    EXPECT_EQ(confetti.GetTransform().Position(), Engine::Vector3(1, 2, 3));
}

TEST_F(SliceTargetComponentsTest, AMaterialGroupGivesEverySetterTheSameDrawnMaterial) {
    Engine::Material pink("Pink"), mint("Mint"), lemon("Lemon");
    std::vector<Engine::MeshRenderer*> renderers;
    std::vector<Ref<KovrenGame::RigidMaterialSetter>> setters;
    for (int i = 0; i < 3; ++i) {
        auto& piece = GameObject::Create("Piece" + std::to_string(i));
        auto& renderer = piece.AddComponent<Engine::MeshRenderer>();
        // The pieces start with a material that is not in the group's list, so a setter that was
        // skipped stands out.
        renderer.SetSharedMaterial(&pink);
        auto& setter = piece.AddComponent<KovrenGame::RigidMaterialSetter>();
        setter.innerIndex = 0;
        setter.rendererList = {&renderer};
        renderers.push_back(&renderer);
        setters.emplace_back(setter);
    }
    // Each group makes one choice for all its setters. With two materials a separate choice for
    // each piece could agree by luck, so six groups are tried.
    for (int draw = 0; draw < 6; ++draw) {
        auto& object = GameObject::Create("Group");
        // Inactive until both lists are filled, because the group hands out its material when it
        // wakes.
        object.SetActive(false);
        auto& group = object.AddComponent<KovrenGame::MaterialGroup>();
        group.materialList = {&mint, &lemon};
        // The same setters serve group after group, and each new group has to replace the material
        // of the one before.
        group.setterList = setters;
        object.SetActive(true);
        // The first renderer gives the material that the others are compared with.
        const Engine::Material* drawn = renderers[0]->SharedMaterial().Get();
        EXPECT_TRUE(drawn == &mint || drawn == &lemon);
        for (auto* renderer : renderers) EXPECT_EQ(renderer->SharedMaterial().Get(), drawn);
    }
    auto& empty = GameObject::Create("EmptyGroup").AddComponent<KovrenGame::MaterialGroup>();
    empty.setterList = setters;
    // This group woke before it had setters, so Awake is called by hand to meet setters with an
    // empty material list; there is nothing to draw from and it must not pick an index.
    empty.Awake();  // hands out nothing
}

}  // namespace
