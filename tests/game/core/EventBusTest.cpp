// The game's bus over the broker, and the level's framework win and fail flow.
#include <gtest/gtest.h>

#include "game/core/ReactiveMessageHelper.h"
#include "game/state/GameManager.h"
#include "game/state/LevelMono.h"
#include "support/GameFixture.h"

using namespace KovrenCore;

namespace {

// Publishes events on the bus and calls the level's win and fail entry points, with handlers that
// append a word to a list. Comparing the whole list checks the order as well as the delivery.
// Frames are stepped by hand, which separates what arrives during a publish from what arrives
// later.
class EventBusTest : public KovrenTesting::GameFixture {};

TEST_F(EventBusTest, ExactTypeOrderNestingDelayAndClear) {
    std::vector<std::string> seen;
    ReactiveMessageHelper::OnEvent<OnFirstTouchREvent>().Subscribe([&](const OnFirstTouchREvent&) {
        seen.push_back("touch:first");
        // A nested publish is delivered on the spot, so "started" lands between "touch:first" and
        // "touch:second".
        ReactiveMessageHelper::Publish(PlayerStartedREvent{});
    });
    // Subscribed ahead of "touch:second" but held back one frame, so it is missing from the first
    // comparison and last after the next step.
    ReactiveMessageHelper::OnEvent<OnFirstTouchREvent>().DelayFrame(1).Subscribe(
        [&](const OnFirstTouchREvent&) { seen.push_back("touch:delayed"); });
    ReactiveMessageHelper::OnEvent<OnFirstTouchREvent>().Subscribe([&](const OnFirstTouchREvent&) { seen.push_back("touch:second"); });
    auto started =
        ReactiveMessageHelper::OnEvent<PlayerStartedREvent>().Subscribe([&](const PlayerStartedREvent&) { seen.push_back("started"); });
    // The cast to int logs 2.0 as "2", which shows that the first constructor argument is the
    // duration.
    ReactiveMessageHelper::OnEvent<PlayerStunnedREvent>().Subscribe(
        [&](const PlayerStunnedREvent& e) { seen.push_back("stunned:" + std::to_string(static_cast<int>(e.Duration()))); });

    StepFrames(1);
    ReactiveMessageHelper::Publish(OnFirstTouchREvent{});
    EXPECT_EQ(seen, (std::vector<std::string>{"touch:first", "started", "touch:second"}));
    StepFrames(1);
    EXPECT_EQ(seen.back(), "touch:delayed");
    ReactiveMessageHelper::Publish(PlayerStunnedREvent(2.0f, 1.0f));
    EXPECT_EQ(seen.back(), "stunned:2");

    seen.clear();
    ReactiveMessageHelper::ClearSubs();
    started.Dispose();  // a handle from before the clear is still safe
    ReactiveMessageHelper::Publish(OnFirstTouchREvent{});
    // Two frames give a delayed handler that outlived the clear time to show itself.
    StepFrames(2);
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventBusTest, RecordsCarryTheirPayloadAndComputedDurations) {
    const OnMeltButtonClickedREvent melt;
    EXPECT_EQ(melt.LavaStartDuration, 3.0f);
    EXPECT_EQ(melt.LavaEndDuration, 2.0f);
    EXPECT_EQ(OnRunnerOpenedREvent{}.FadeDelay(), 0.6f);
    EXPECT_EQ(OnSectorDoorTriggeredREvent{}.DelayDuration, 0.25f);
    EXPECT_FALSE(PlayerSwordMeltedREvent{}.MeltedSword());  // no sword: fails the alive test
}

TEST_F(EventBusTest, LevelWinAndFailRunTheirThreeEventsInOrder) {
    auto& gm = Engine::GameObject::Create("GameManager").AddComponent<KovrenEssential::GameManager>();
    // No start-up sequence runs in this test, so the manager is constructed by hand before the
    // level uses it.
    gm.Construct();
    std::vector<std::string> order;
    gm.OnLevelWinStarted.Add([&] { order.push_back("win-started"); });
    gm.OnLevelWinEnded.Add([&] { order.push_back("win-ended"); });
    gm.OnLevelFailStarted.Add([&] { order.push_back("fail-started"); });
    gm.OnLevelFailEnded.Add([&] { order.push_back("fail-ended"); });
    gm.OnLevelComplete.Add([&] { order.push_back("complete"); });
    auto& level = Engine::GameObject::Create("Level").AddComponent<KovrenEssential::LevelMono>();
    // No frame is stepped between the calls and the check: each call runs started, ended and
    // complete before it returns.
    level.FireLevelWinStartedCase();
    level.FireLevelFailStartedCase();
    EXPECT_EQ(order, (std::vector<std::string>{"win-started", "win-ended", "complete", "fail-started", "fail-ended", "complete"}));
}

}  // namespace
