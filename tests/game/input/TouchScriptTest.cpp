// Touch scripts for headless runs: the steps they read, where they land on the screen and
// in the frame loop, and the scripts they refuse.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/input/TouchScript.h"
#include "support/GameFixture.h"

using KovrenGame::TouchScript;
using KovrenGame::TouchScriptError;
using KovrenGame::TouchStep;

namespace {

// Turns JSON text into touch steps, plans them on the scripted input and watches the pointer frame
// by frame. Parsing and planning are separate: Parse checks the text and throws on a bad one,
// while PlanOn needs the first frame and the screen size to place the steps. The second half feeds
// Parse faulty texts and looks for the reason in the error.
class TouchScriptTest : public KovrenTesting::GameFixture {};

TEST_F(TouchScriptTest, StepsLandOnTheirFramesInScreenFractions) {
    const TouchScript script = TouchScript::Parse(R"([{"frame": 3, "type": "down", "x": 0.5, "y": 0.25},
        {"frame": 5, "type": "move", "x": 0.75, "y": 0.25}, {"frame": 7, "type": "up"}])");
    ASSERT_EQ(script.Steps().size(), 3u);
    EXPECT_EQ(script.Steps()[2].type, TouchStep::Type::Up);
    // Frame 1 of the script is the next frame to run, so its frame 3 is the third one stepped
    // here. Two frames therefore pass without a press.
    script.PlanOn(Engine::ScriptedInput::Current(), Engine::Time::FrameCount() + 1, {1080, 1920});
    StepFrames(2);
    EXPECT_FALSE(Engine::Pointer::IsPressed());
    StepFrames(1);
    EXPECT_TRUE(Engine::Pointer::WasPressedThisFrame());
    // Positions are fractions of the 1080 by 1920 screen: 0.5 of the width is 540, 0.25 of the
    // height is 480, and the later 0.75 is 810.
    EXPECT_FLOAT_EQ(Engine::Pointer::Position().x, 540);
    EXPECT_FLOAT_EQ(Engine::Pointer::Position().y, 480);
    StepFrames(2);
    EXPECT_FLOAT_EQ(Engine::Pointer::Position().x, 810);
    StepFrames(2);
    EXPECT_TRUE(Engine::Pointer::WasReleasedThisFrame());
}

TEST_F(TouchScriptTest, ABrokenScriptIsRefusedWithWhatIsWrong) {
    // Each problem is only a fragment of the message, so the wording around it may change. Steps
    // are numbered from 1 in the messages, and the first faulty step is the one named.
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"{", "cannot be read"},
        {R"({"frame": 1})", "must be a JSON list"},
        {"[1]", "step 1 is not an object"},
        {R"([{"type": "down", "x": 0, "y": 0}])", "step 1 needs \"frame\""},
        {R"([{"frame": 0, "type": "down", "x": 0, "y": 0}])", "at least 1"},
        {R"([{"frame": 2.5, "type": "down", "x": 0, "y": 0}])", "whole number"},
        {R"([{"frame": 1, "type": "tap", "x": 0, "y": 0}])", "\"down\", \"move\" or \"up\""},
        {R"([{"frame": 1, "type": "up"}, {"frame": 2, "type": "move", "x": 0.5}])", "step 2 has no \"y\""},
        {R"([{"frame": 1, "type": "down", "x": 1.5, "y": 0}])", "between 0 and 1"},
        {R"([{"frame": 1, "type": "down", "x": "half", "y": 0}])", "between 0 and 1"},
        {R"([[[[1]]]])", "cannot be read"},
    };
    for (const auto& c : cases) {
        try {
            TouchScript::Parse(c.text);
            // Reached only when Parse returns normally. Without it an accepted bad script would
            // pass unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const TouchScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
    // A list without steps is valid and simply plans nothing.
    EXPECT_TRUE(TouchScript::Parse("[]").Steps().empty());
}

}  // namespace
