// The swerve steering on a runner and its hand: thresholds that add slow travel up, the
// whole finger travel moved sideways, the bounds, the UI and the store cutting a touch, and
// the remote values that override the settings.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestSupport.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/combat.h"
#include "game/input/HorizontalSwerveInputController.h"
#include "game/input/HorizontalSwerveSettings.h"
#include "game/state/GameState.h"
#include "support/GameFixture.h"

using namespace Engine;
using KovrenEssential::GameState;
using KovrenEssential::GameStateHandler;
using KovrenGame::HorizontalSwerveInputController;
using KovrenGame::HorizontalSwerveSettings;
using KovrenGame::UpdateType;

namespace {

// Plays scripted finger paths against a steering controller and reads the result from the local x
// of the hand it moves. SetUp creates the state handler and the settings, MakeController builds a
// runner with a child hand and runs the frame in which it initialises, and Path queues a press
// with its moves for StepThrough to play. Path counts from the current frame, so it is called when
// the frames before it have already run. The hand pointer and the ended-touch counter belong to
// the fixture and refer to whichever controllers the test has made.
class SwerveSteeringTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        stateHandler = &GameObject::Create("GameStateHandler").AddComponent<GameStateHandler>();
        settings = &Resources::Emplace<HorizontalSwerveSettings>("Swerve");
        // This value scales travel into movement: a pixel that counts moves the hand by 0.01, so
        // 50 pixels give 0.5.
        settings->minDistanceToMove = 0.01f;
        // Travel is held back until it exceeds 5 pixels, so a smaller step in one frame moves
        // nothing by itself.
        settings->minSwerveDelta = 5;
    }

    // Each call makes another runner and hand and points the fixture's hand at the new one, while
    // earlier runners stay in the scene. The listener adds to one shared counter, so a test that
    // checks the count must clear it after this call, which already runs a frame.
    HorizontalSwerveInputController& MakeController(UpdateType update = UpdateType::Normal, float bound = 1.5f) {
        GameObject& runner = GameObject::Create("Runner");
        hand = &GameObject::Create("Hand", &runner.GetTransform()).GetTransform();
        auto& controller = runner.AddComponent<HorizontalSwerveInputController>();
        controller.swerveSettings = settings;
        controller.xBound = bound;
        controller.updateType = update;
        controller.targetTransform = Ref<Transform>(hand);
        controller.OnEndedTouch.Add([this] { ++endedTouches; });
        StepFrames(1);  // Start: initialised
        return controller;
    }

    // The finger goes down at points[0] next frame and reaches points[i] i frames later;
    // returns the frame of the last point.
    int64_t Path(const std::vector<Vector2>& points) {
        // The press is planned for the coming frame, since the current one has already been
        // played.
        const int64_t down = Time::FrameCount() + 1;
        ScriptedInput::Current().PressAt(down, points[0]);
        for (size_t i = 1; i < points.size(); ++i) ScriptedInput::Current().MoveAt(down + static_cast<int64_t>(i), points[i]);
        // The press takes the first frame, so five points end at down + 4.
        return down + static_cast<int64_t>(points.size()) - 1;
    }

    GameStateHandler* stateHandler = nullptr;
    HorizontalSwerveSettings* settings = nullptr;
    Transform* hand = nullptr;
    int endedTouches = 0;
};

TEST_F(SwerveSteeringTest, SlowTravelAddsUpUntilItPassesTheThreshold) {
    MakeController();
    // Path returns the frame of the fifth point, and going back 4 gives the frame of the press.
    // The loop can then sample the hand after every single frame.
    const int64_t down = Path({{100, 500}, {103, 500}, {106, 500}, {109, 500}, {112, 500}}) - 4;
    std::vector<float> xs;
    for (int64_t frame = down; frame <= down + 4; ++frame) {
        StepThrough(frame);
        xs.push_back(hand->LocalPosition().x);
    }
    // 3 pixels a frame against a threshold of 5: every second frame moves 6 pixels' worth.
    EXPECT_FLOAT_EQ(xs[1], 0);
    EXPECT_NEAR(xs[2], 0.06f, 1e-5f);
    EXPECT_NEAR(xs[3], 0.06f, 1e-5f);
    EXPECT_NEAR(xs[4], 0.12f, 1e-5f);
}

TEST_F(SwerveSteeringTest, TheWholeFingerTravelMovesAndOnlyItsHorizontalSignSteers) {
    MakeController();
    StepThrough(Path({{100, 500}, {130, 540}}));
    // A diagonal drag of 30 right and 40 up moves 50 pixels' worth to the right.
    EXPECT_NEAR(hand->LocalPosition().x, 0.5f, 1e-5f);

    StepThrough(Time::FrameCount() + 1);  // the press is held still
    ScriptedInput::Current().ReleaseAt(Time::FrameCount() + 1);
    StepFrames(2);
    // A purely vertical drag past the threshold does not move the hand.
    StepThrough(Path({{300, 500}, {300, 600}}));
    // The hand keeps the 0.5 from the first drag. The 100 pixels of the vertical one are well past
    // the threshold, but with no horizontal direction they have no sign to move along.
    EXPECT_NEAR(hand->LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(hand->LocalPosition().y, 0);
}

TEST_F(SwerveSteeringTest, TheBoundsHoldTheHandAndALeftwardDragLeavesTheRightBoundAtOnce) {
    auto& controller = MakeController(UpdateType::Normal, 1.0f);
    // The drag covers 300 pixels, worth 3 units, but the hand stops at the bound of 1.
    StepThrough(Path({{100, 500}, {250, 500}, {400, 500}}));
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, controller.RightBound());
    StepThrough(Time::FrameCount() + 1);
    // Ten pixels to the left take the hand from 1.0 to 0.9 straight away. Had the 2 units beyond
    // the bound been remembered, the finger would first have to travel back over them.
    ScriptedInput::Current().MoveAt(Time::FrameCount() + 1, {390, 500});
    StepFrames(1);
    EXPECT_NEAR(hand->LocalPosition().x, 0.9f, 1e-5f);

    controller.changeLeftBound = true;
    controller.leftBoundOverride = -0.2f;
    // These 290 pixels are worth 2.9 units to the left and would carry the hand from 0.9 to -2.0.
    // The override stops it at -0.2.
    ScriptedInput::Current().MoveAt(Time::FrameCount() + 1, {100, 500});
    StepFrames(1);
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, -0.2f);
}

TEST_F(SwerveSteeringTest, UpdateTypesThatDoNotSteerLeaveTheHandAlone) {
    for (UpdateType update : {UpdateType::Late, UpdateType::Empty}) {
        MakeController(update);
        StepThrough(Path({{100, 500}, {200, 500}, {300, 500}}));
        EXPECT_FLOAT_EQ(hand->LocalPosition().x, 0);
        // The finger has to be lifted before the next round, whose path begins with a new press.
        ScriptedInput::Current().ReleaseAt(Time::FrameCount() + 1);
        StepFrames(2);
    }
    // The physics step steers a Fixed controller.
    MakeController(UpdateType::Fixed);
    StepThrough(Path({{100, 500}, {150, 500}}));
    // Physics steps run at their own rate and need not fall in the same frame as the move, so a
    // few more frames are given before the hand is read.
    StepFrames(3);
    EXPECT_NEAR(hand->LocalPosition().x, 0.5f, 1e-5f);
}

TEST_F(SwerveSteeringTest, APressOverTheUiStartsNoTouchAndEndsTouchesEveryFrame) {
    Testing::Ui::MakeEventSystem(true);
    Canvas& canvas = Testing::Ui::MakeCanvas("Canvas");
    Testing::Ui::MakeButton("Button", canvas.GetTransform(), {0, 0}, {600, 600});
    bool firstTouch = false;
    MakeController().OnFirstTouch.Add([&] { firstTouch = true; });
    // MakeController has already run a frame, so the counter is cleared to cover just the three
    // frames of the path.
    endedTouches = 0;
    StepThrough(Path({Testing::Ui::kCentre, Testing::Ui::kCentre + Vector2(100, 0), Testing::Ui::kCentre + Vector2(200, 0)}));
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, 0);
    EXPECT_FALSE(firstTouch);
    // The path has three points and so lasts three frames, each of which reports one ended touch.
    EXPECT_EQ(endedTouches, 3);
}

TEST_F(SwerveSteeringTest, TheStoreAndAStoppedPlayerCutTheTouchAndAnyOtherStateOrAStartGivesItBack) {
    auto& controller = MakeController();
    Path({{100, 500}, {150, 500}, {200, 500}, {250, 500}, {300, 500}});
    // Two frames play the press and the first move. Three points of the path are still to come, so
    // the finger keeps moving while the store is open and a controller that still listened would
    // shift the hand.
    StepFrames(2);
    const float moved = hand->LocalPosition().x;
    stateHandler->ChangeGameState(GameState::Store);
    EXPECT_TRUE(controller.DisableInput());
    StepFrames(2);
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, moved);
    stateHandler->ChangeGameState(GameState::InGame);
    EXPECT_FALSE(controller.DisableInput());

    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::PlayerStoppedREvent{});
    // The message acts at once: no frame runs between publishing it and reading the flag.
    EXPECT_TRUE(controller.DisableInput());
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::PlayerStartedREvent{});
    EXPECT_FALSE(controller.DisableInput());
}

TEST_F(SwerveSteeringTest, RemoteValuesOverrideTheSettingsKeyByKey) {
    // Only one key has a remote value. The accessor for the distance returns it, while the
    // threshold falls back to the 5 set in SetUp.
    publisher->floats["IS_min_distance_to_move"] = 0.02f;
    EXPECT_FLOAT_EQ(settings->MinDistanceToMove(), 0.02f);
    EXPECT_FLOAT_EQ(settings->MinSwerveDelta(), 5);
    MakeController();
    StepThrough(Path({{100, 500}, {110, 500}}));
    // Ten pixels at the remote 0.02 give 0.2, where the local 0.01 would give 0.1. This shows that
    // steering reads the accessor's value and not the plain field.
    EXPECT_NEAR(hand->LocalPosition().x, 0.2f, 1e-5f);
}

TEST_F(SwerveSteeringTest, TheTiltFollowsTheMoveAndReturnsToNoneWhenTheFingerRests) {
    auto& controller = MakeController();
    controller.rotateObject = true;
    controller.rotateAngle = 20;
    StepThrough(Path({{100, 500}, {160, 500}, {220, 500}}));
    const float tilted = hand->LocalEulerAngles().y;
    // The tilt is checked as a range: clearly present after two moves of 60 pixels, yet still
    // below the full angle of 20.
    EXPECT_GT(tilted, 0.5f);
    EXPECT_LT(tilted, 20.0f);
    ScriptedInput::Current().ReleaseAt(Time::FrameCount() + 1);
    // The return to zero takes time, so a second is allowed for it after the release.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(hand->LocalEulerAngles().y, 0);
}

}  // namespace
