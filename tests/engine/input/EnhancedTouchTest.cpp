// Fingers and their callbacks, and the mouse standing in for a finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EnhancedTouch.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;
namespace ET = Engine::EnhancedTouch;

namespace {

// Subscribes to the three finger events before each test, so a test reads what happened as plain
// strings in firing order.
class EnhancedTouchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Record(ET::Touch::onFingerDown(), "down");
        Record(ET::Touch::onFingerMove(), "move");
        Record(ET::Touch::onFingerUp(), "up");
    }
    void Record(Event<ET::Finger&>& event, const std::string& what) {
        // The label is captured by value because the parameter is gone by the time an event fires.
        event += [this, what](ET::Finger& finger) {
            const ET::Touch touch = finger.CurrentTouch();
            const Vector2 p = finger.ScreenPosition();
            // Coordinates are cut to whole pixels and the phase is written as its enum number, so
            // renumbering TouchPhase would break the expected strings.
            log.push_back(what + " f" + std::to_string(finger.Index()) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                          std::to_string(static_cast<int>(p.y)) + " phase" + std::to_string(static_cast<int>(touch.Phase())));
        };
    }
    std::vector<std::string> log;
};

TEST_F(EnhancedTouchTest, CallbacksFireDownMoveUpInOrderWithFingerAndPosition) {
    ScriptedInput& input = ScriptedInput::Current();
    input.PressAt(1, {10, 10}, 0);
    input.MoveAt(1, {10, 20}, 0);  // same latch as the press: still Began
    input.PressAt(2, {50, 50}, 3);
    input.MoveAt(3, {10, 30}, 0);
    input.MoveAt(4, {10, 30}, 0);  // no travel: no move
    input.ReleaseAt(5, 0);
    input.ReleaseAt(5, 3);

    // Finger 0 goes down on frame 1 while the layer is off, which is why no "down f0" is expected
    // later.
    StepFrames(1);
    EXPECT_TRUE(log.empty());  // the layer is off
    EXPECT_THROW(ET::Touch::ActiveTouches(), std::logic_error);

    ET::Enable();
    // Frames 2 to 5: finger 1 lands on 2, finger 0 moves on 3, nothing happens on 4, and both lift
    // on 5.
    StepFrames(4);
    const std::vector<std::string> expected = {"down f1 50,50 phase1", "move f0 10,30 phase2", "up f0 10,30 phase4", "up f1 50,50 phase4"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(ET::Touch::ActiveTouches().size(), 2u);  // ended this frame, still listed
    EXPECT_EQ(ET::Touch::ActiveFingerCount(), 0);
    StepFrames(1);
    EXPECT_TRUE(ET::Touch::ActiveTouches().empty());
    EXPECT_EQ(ET::Touch::Fingers()[0]->LastTouch().Phase(), TouchPhase::Ended);
}

TEST_F(EnhancedTouchTest, MouseDrivesAFingerOnlyWithTouchSimulation) {
    ET::Enable();
    ScriptedInput& input = ScriptedInput::Current();
    input.DragAt(1, {{0, 0}, {0, 40}}, 2, 0, true);
    input.ReleaseAt(4, 0, true);
    StepFrames(4);
    EXPECT_TRUE(log.empty());

    ET::TouchSimulation::Enable();
    // Down on frame 5, then 40 px in two steps of 20. No release is scripted, so the finger is
    // still active when simulation is switched off.
    input.DragAt(5, {{0, 0}, {0, 40}}, 2, 0, true);
    input.MoveAt(8, {5, 5}, 1, true);  // a hovering mouse is no finger
    StepFrames(4);
    const std::vector<std::string> expected = {"down f0 0,0 phase1", "move f0 0,20 phase2", "move f0 0,40 phase2"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(ET::Touch::ActiveFingers().size(), 1u);

    // The up callback fires inside this call, as no frame is stepped before the check, and with
    // phase5 where an ordinary release gives phase4.
    ET::TouchSimulation::Disable();  // the mouse's finger is cut off at once
    EXPECT_EQ(log.back(), "up f0 0,40 phase5");
    EXPECT_EQ(ET::Touch::ActiveFingerCount(), 0);
}

}  // namespace
