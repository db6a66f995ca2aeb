// The cameras on the real track: the runner is what the run's views follow, and a sector
// spawned while a view cannot be placed still reaches everyone who listens for it.
#include <gtest/gtest.h>

#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Transform.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/runner/InfiniteMainTarget.h"
#include "support/ContentFixture.h"

using namespace KovrenGame;
using KovrenCore::Singleton;

namespace {

class TrackCameraTest : public KovrenTesting::ContentFixture {};

TEST_F(TrackCameraTest, TheRunsViewsFollowTheRunner) {
    LoadGameScene(2);
    auto cameras = Singleton::Get<StateDrivenCameraManager>();
    auto runner = Singleton::Get<InfiniteMainTarget>();
    ASSERT_TRUE(cameras && runner);
    EXPECT_EQ(cameras->CurrentState(), KovrenCameraState::Preparing);
    for (KovrenCameraState state : {KovrenCameraState::Preparing, KovrenCameraState::Start, KovrenCameraState::BeforeBonus,
                                    KovrenCameraState::Game, KovrenCameraState::HighScore_1}) {
        EXPECT_EQ(cameras->GetCameraByState(state)->OwnFollow().Raw(), &runner->GetTransform()) << CameraStateName(state);
        EXPECT_EQ(cameras->GetCameraByState(state)->OwnLookAt().Raw(), &runner->GetTransform()) << CameraStateName(state);
    }
    EXPECT_EQ(cameras->GetCameraByState(KovrenCameraState::Finish)->OwnFollow().Raw(), nullptr);
}

TEST_F(TrackCameraTest, ASpawnWhoseForcedViewCannotBePlacedStillReachesEveryListener) {
    LoadGameScene(2);
    StepSeconds(0.3);
    auto cameras = Singleton::Get<StateDrivenCameraManager>();
    ASSERT_TRUE(cameras);
    int reached = 0;
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorSpawnedREvent>().Subscribe(
        [&](const KovrenCore::OnSectorSpawnedREvent&) { ++reached; });

    // No target: the rig follows nothing.
    cameras->StateDriven()->SetFollow(nullptr);
    cameras->ChangeCameraState(KovrenCameraState::Special1);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent{});
    StepSeconds(0.6);  // one frame, then half a second: the sector is spawned again
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(cameras->CurrentState(), KovrenCameraState::Preparing);

    // No camera for the state: the rig lost its cameras.
    cameras->VirtualCameraList.clear();
    cameras->ChangeCameraState(KovrenCameraState::Special1);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnRunnerOpenedREvent{});
    StepSeconds(0.6);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(cameras->CurrentState(), KovrenCameraState::Preparing);
    EXPECT_EQ(CaughtExceptions().size(), 0u);
}

}  // namespace
