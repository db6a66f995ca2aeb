// The runner's forward motion on a small rig: the ramp in and out, the pause, stuns,
// pattern-cut and obstacle speeds, bonus sectors, vertical-slice sectors and the events that
// start, stop and reset it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/core/events/state.h"
#include "game/input/HorizontalSwerveInputController.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/runner/RunnerRig.h"
#include "game/state/GameState.h"
#include "support/GameFixture.h"

using namespace KovrenGame;
using KovrenCore::ReactiveMessageHelper;
using KovrenEssential::GameState;
using KovrenEssential::GameStateHandler;

namespace {

// The steering and the runner share one Horizontal child as their sideways target, so recentring
// by the runner is visible to the steering too. Forward motion is read from the runner's own z,
// sideways motion from that child's local x. The base speed of 6 is the number the expected speeds
// below are worked out from.
class RunnerMovementTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        states = &Engine::GameObject::Create("GameStateHandler").AddComponent<GameStateHandler>();
        auto& object = Engine::GameObject::Create("Runner");
        auto& horizontal = Engine::GameObject::Create("Horizontal", &object.GetTransform());
        steering = &object.AddComponent<HorizontalSwerveInputController>();
        steering->targetTransform = Engine::Ref<Engine::Transform>(horizontal.GetTransform());
        ground = &object.AddComponent<Engine::BoxCollider>();
        runner = &object.AddComponent<InfiniteMainTarget>();
        runner->speed = 6;
        runner->horizontalTarget = Engine::Ref<Engine::Transform>(horizontal.GetTransform());
        runner->playerSwerveController = Engine::Ref<HorizontalSwerveInputController>(steering);
        runner->groundCollider = Engine::Ref<Engine::Collider>(*ground);
        StepFrames(1);
    }
    float Z() const { return runner->GetTransform().Position().z; }
    static void FirstTouch() { ReactiveMessageHelper::Publish(KovrenCore::OnFirstTouchREvent{}); }
    // Stands in for a sector manager: the runner learns of a sector through this event alone, so a
    // test can announce sectors in whatever order it needs.
    static void Spawned(SectorBase& sector) {
        ReactiveMessageHelper::Publish(KovrenCore::OnSectorSpawnedREvent(Engine::Ref<SectorBase>(sector)));
    }
    SectorBase& Sector(SectorTypes type) { return Engine::Instantiate(KovrenTesting::SectorTemplate({"Sector", type})); }

    // The pointers do not own anything; the components belong to the game objects made in SetUp.
    GameStateHandler* states = nullptr;
    HorizontalSwerveInputController* steering = nullptr;
    Engine::BoxCollider* ground = nullptr;
    InfiniteMainTarget* runner = nullptr;
};

// At 60 frames a second the six frames are the 0.1 s of the ramp. Once AccTimer is 1, a frame
// covers the full 6 / 60 = 0.1 units. Stopping is checked after two frames, about 0.033 s, which
// is past the two hundredths it takes.
TEST_F(RunnerMovementTest, TheRunnerRampsUpWithinATenthOfASecondAndStopsWithinTwoHundredths) {
    StepFrames(10);
    EXPECT_FLOAT_EQ(Z(), 0) << "it waits for the first touch";
    FirstTouch();
    StepFrames(6);  // 0.1 s
    EXPECT_FLOAT_EQ(runner->AccTimer(), 1);
    const float z = Z();
    StepFrames(1);
    EXPECT_NEAR(Z() - z, 6.0f / 60, 1e-5f);

    ReactiveMessageHelper::Publish(KovrenCore::PlayerStoppedREvent{});
    StepFrames(2);
    EXPECT_FLOAT_EQ(runner->AccTimer(), 0);
    const float stopped = Z();
    StepFrames(5);
    EXPECT_FLOAT_EQ(Z(), stopped);

    // A started player moves again 0.3 s later.
    ReactiveMessageHelper::Publish(KovrenCore::PlayerStartedREvent{});
    // The two checks lie on either side of the 0.3 s wait: still standing at 0.25 s, moving by
    // 0.45 s.
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Z(), stopped);
    StepSeconds(0.2);
    EXPECT_GT(Z(), stopped);
}

TEST_F(RunnerMovementTest, PausedOrInTheStoreItStandsStillWhileItsRampGoesOn) {
    FirstTouch();
    states->ChangeGameState(GameState::Paused);
    StepFrames(10);
    EXPECT_FLOAT_EQ(Z(), 0);
    // The state holds back the position but not the ramp. That is why a single frame after the
    // return to InGame is enough to see movement.
    EXPECT_FLOAT_EQ(runner->AccTimer(), 1);
    states->ChangeGameState(GameState::InGame);
    StepFrames(1);
    EXPECT_GT(Z(), 0);
    states->ChangeGameState(GameState::Store);
    const float z = Z();
    StepFrames(3);
    EXPECT_FLOAT_EQ(Z(), z);
}

TEST_F(RunnerMovementTest, AStunCutsTheSpeedAndCarriesTheRunnerUntilTheSpeedIsBack) {
    FirstTouch();
    StepSeconds(0.2);
    const float z = Z();
    // The second value multiplies the speed: 6 * -5 = -30. The runner is nevertheless carried
    // forward, at 5 units a second, so 0.25 s brings about 1.25 units. The stun lasts 0.5 s, and
    // the later check at 0.55 s finds the base speed back.
    ReactiveMessageHelper::Publish(KovrenCore::PlayerStunnedREvent(0.5f, -5));
    EXPECT_TRUE(runner->IsStunned());
    EXPECT_FLOAT_EQ(runner->CurrentSpeed(), -30);
    StepSeconds(0.25);
    EXPECT_TRUE(runner->IsStunned());
    EXPECT_NEAR(Z() - z, 5 * 0.25f, 0.1f);  // carried at -stunSpeed, the frame step held
    StepSeconds(0.3);
    EXPECT_FALSE(runner->IsStunned());
    EXPECT_FLOAT_EQ(runner->CurrentSpeed(), 6);

    // A bonus sector spawned during a stun takes 1.2 times the stun-reduced speed.
    ReactiveMessageHelper::Publish(KovrenCore::PlayerStunnedREvent(1, 0.5f));
    Spawned(Sector(SectorTypes::Bonus));
    StepFrames(2);
    // Half of 6 is 3, so the bonus speed starts from 3.6. The upper bound of 4.2 shows that it
    // follows the reduced speed, since the full one would give 7.2.
    EXPECT_GT(runner->CurrentBonusSpeed(), 3 * 1.2f);  // the stun halved the speed, which climbs back
    EXPECT_LT(runner->CurrentBonusSpeed(), 3.5f * 1.2f);
    // Outlasts the one-second stun, so the Level sector that clears the bonus speed arrives at a
    // runner that has recovered.
    StepSeconds(1.1);
    Spawned(Sector(SectorTypes::Level));
    StepFrames(2);
    EXPECT_FLOAT_EQ(runner->CurrentBonusSpeed(), 0);
}

// Three speeds are in play: 6 outside, 2 inside an area and 0.5 after a hit. The second hit lands
// while the first still slows the runner. If it took the current speed as the one to restore, the
// runner would stay at 0.5 instead of returning to 2.
TEST_F(RunnerMovementTest, PatternCutAreasSlowTheRunnerAndObstacleHitsThereRestoreTheSpeedHeldBeforeThem) {
    FirstTouch();
    StepFrames(2);
    ReactiveMessageHelper::Publish(KovrenCore::OnPatternCutTriggerEnterREvent{});
    ReactiveMessageHelper::Publish(KovrenCore::OnPatternCutPlayerTriggerEnterREvent{});
    StepFrames(2);
    EXPECT_FLOAT_EQ(runner->CurrentSpeed(), 2);
    ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetObstacleHitREvent{});
    EXPECT_FLOAT_EQ(runner->CurrentSpeed(), 0.5f);
    StepSeconds(0.1);
    ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetObstacleHitREvent{});
    // This is 0.25 s after the first hit but 0.15 s after the second, and the slowdown still
    // holds. A further 0.1 s ends it.
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(runner->CurrentSpeed(), 0.5f);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(runner->CurrentSpeed(), 2);  // not the slowed speed of the first hit
    ReactiveMessageHelper::Publish(KovrenCore::OnPatternCutTriggerExitREvent{});
    EXPECT_FLOAT_EQ(runner->CurrentSpeed(), 6);

    // Outside an area a hit has no lasting effect: the next frame takes the base speed again.
    ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetObstacleHitREvent{});
    StepFrames(1);
    EXPECT_FLOAT_EQ(runner->CurrentSpeed(), 6);

    // The area speed was already taken when the runner first entered an area above, so this 3
    // comes too late to be seen.
    publisher->floats[InfiniteMainTarget::VerticalCutAreaSpeedKey] = 3;
    ReactiveMessageHelper::Publish(KovrenCore::OnPatternCutPlayerTriggerEnterREvent{});
    EXPECT_FLOAT_EQ(runner->CurrentSpeed(), 2) << "remote values are read once per process";
}

// The lock and its removal both take effect two frames after the spawn event, while the slide from
// x 1 back to 0 has finished 0.6 s later. A following sector without the flag hands the steering
// back.
TEST_F(RunnerMovementTest, AVerticalSliceSectorRecentresAndLocksTheSteering) {
    runner->horizontalTarget->SetLocalPosition({1, 0, 0});
    auto& vertical = Sector(SectorTypes::Level);
    vertical.verticalSlice = true;
    Spawned(vertical);
    StepFrames(1);
    EXPECT_TRUE(steering->Enabled()) << "two frames late";
    StepFrames(1);
    EXPECT_FALSE(steering->Enabled());
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(runner->horizontalTarget->LocalPosition().x, 0);
    Spawned(Sector(SectorTypes::Level));
    StepFrames(2);
    EXPECT_TRUE(steering->Enabled());
}

TEST_F(RunnerMovementTest, TheReleaseTakesItHomeAndOpeningTheRunnerRecentresItAndStopsBrokenSwordsFromHoldingIt) {
    FirstTouch();
    StepSeconds(0.5);
    runner->horizontalTarget->SetLocalPosition({0.8f, 0, 0});
    // The disabled ground and the sideways offset are set up here so that opening the runner has
    // something to put right.
    ground->SetEnabled(false);
    ReactiveMessageHelper::Publish(KovrenCore::SwordDurabilityFinishedREvent{});
    EXPECT_FALSE(runner->CanMove());
    ReactiveMessageHelper::Publish(KovrenCore::OnReleaseButtonClickedREvent{});
    EXPECT_FLOAT_EQ(Z(), 0);
    ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent{});
    EXPECT_FLOAT_EQ(runner->horizontalTarget->LocalPosition().x, 0);
    EXPECT_TRUE(ground->Enabled());

    runner->SetStopMovement(true);
    FirstTouch();
    // Ten frames are more than the six of the ramp, so a z of 0 can only come from the hold and
    // not from a slow start.
    StepFrames(10);
    EXPECT_FLOAT_EQ(Z(), 0);
    ReactiveMessageHelper::Publish(KovrenCore::PlayerSwordMeltedREvent{});
    StepFrames(3);  // one frame late
    EXPECT_FALSE(runner->StopMovement());
    EXPECT_GT(Z(), 0);
}

}  // namespace
