// The input manager's relays of touches, the touch action maps as the game ships them, and
// the swipe detector listening to the relayed touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EnhancedTouch.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiTestSupport.h"
#include "game/input/InputManager.h"
#include "game/input/SwipeInputController.h"
#include "game/input/TouchControls.h"
#include "support/GameFixture.h"

using namespace Engine;
using KovrenGame::InputManager;
using KovrenGame::SwipeInputController;
using KovrenGame::SwipeType;
using KovrenGame::TouchControls;
using KovrenGame::TouchEventArgs;

namespace {

// Follows touches from the scripted screen through the input manager to its listeners. MakeManager
// attaches listeners that write each relayed touch as text, so a test can compare both the order
// and the positions. It subscribes to no touch source, and each test picks one: the input actions,
// the finger layer, or direct calls of the manager's events for the swipe detector. The control
// maps are checked separately as plain data.
class TouchRelayTest : public KovrenTesting::GameFixture {
protected:
    InputManager& MakeManager() {
        auto& manager = GameObject::Create("InputManager").AddComponent<InputManager>();
        // Construct is called by hand and before the listeners are added, so a manager returned
        // from here is ready for either of the subscribe calls.
        manager.Construct();
        manager.OnFirstTouch.Add([this] { ++firstTouches; });
        manager.OnStartTouch.Add([this](const TouchEventArgs& e) { relayed.push_back("start " + Describe(e)); });
        manager.OnPerformingTouch.Add([this](const TouchEventArgs& e) { relayed.push_back("perform " + Describe(e)); });
        manager.OnEndTouch.Add([this](const TouchEventArgs& e) { relayed.push_back("end " + Describe(e)); });
        return manager;
    }
    // Coordinates are cut to whole pixels, which lets the expected strings be written exactly.
    static std::string Describe(const TouchEventArgs& e) {
        return std::to_string(static_cast<int>(e.Position().x)) + "," + std::to_string(static_cast<int>(e.Position().y));
    }

    int firstTouches = 0;
    std::vector<std::string> relayed;
};

TEST_F(TouchRelayTest, TheTouchMapsAreTheShippedTable) {
    TouchControls controls;
    struct Row {
        const char* action;
        InputActionType type;
        const char* control;
        const char* path;
        const char* interactions;
        bool initialCheck;
    };
    const Row touch[] = {
        {"TouchInput", InputActionType::PassThrough, "", "<Touchscreen>/primaryTouch", "", false},
        {"TouchPress", InputActionType::Button, "Button", "<Touchscreen>/primaryTouch/press", "Press(behavior=2)", false},
        {"TouchPosition", InputActionType::Value, "Vector2", "<Touchscreen>/primaryTouch/position", "", true},
    };
    // This map reuses three action names from the other one, but with different settings: the
    // press has no interaction here, and the position is passed through without an initial state
    // check. Rows must not be shared between the two tables.
    const Row swipe[] = {
        {"TouchInput", InputActionType::PassThrough, "", "<Touchscreen>/primaryTouch", "", false},
        {"TouchPress", InputActionType::Button, "Button", "<Touchscreen>/primaryTouch/press", "", false},
        {"TouchPosition", InputActionType::PassThrough, "Vector2", "<Touchscreen>/primaryTouch/position", "", false},
        {"TouchDelta", InputActionType::PassThrough, "", "<Touchscreen>/delta", "", false},
    };
    // The rows parameter is generic so that it keeps the array type and std::size can count tables
    // of different lengths. A failed ASSERT inside leaves only the lambda, so the second map is
    // still checked when the first one fails.
    auto check = [](const InputActionMap& map, const auto& rows) {
        // Comparing the count as well as looking up each name catches an extra action, which the
        // loop over the rows would miss.
        ASSERT_EQ(map.Actions().size(), std::size(rows)) << map.Name();
        for (const Row& row : rows) {
            SCOPED_TRACE(map.Name() + "/" + row.action);
            const InputAction* action = map.FindAction(row.action);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->Type(), row.type);
            EXPECT_EQ(action->ExpectedControlType(), row.control);
            EXPECT_EQ(action->InitialStateCheck(), row.initialCheck);
            // The lines below index the first binding, so the check must stop here when there is
            // none.
            ASSERT_EQ(action->Bindings().size(), 1u);
            EXPECT_EQ(action->Bindings()[0].path, row.path);
            EXPECT_EQ(action->Bindings()[0].interactions, row.interactions);
            EXPECT_TRUE(action->Bindings()[0].groups.empty() && action->Bindings()[0].processors.empty());
        }
    };
    check(controls.Touch().Get(), touch);
    check(controls.Swipe().Get(), swipe);
    EXPECT_EQ(controls.Asset().ActionMaps().size(), 2u);
}

TEST_F(TouchRelayTest, TheActionBackEndRelaysPressMoveAndReleaseAndAnnouncesTheFirstTouchOnce) {
    auto& manager = MakeManager();
    manager.InitializeAndSubscribeInputActionEvents();
    StepThrough(ScriptDrag({100, 200}, {160, 200}, 2));
    // A start, at least one move and an end are needed, and stopping here also keeps back() from
    // being called on an empty list.
    ASSERT_GE(relayed.size(), 3u);
    EXPECT_EQ(std::count(relayed.begin(), relayed.end(), "start 100,200"), 1);
    EXPECT_EQ(relayed.back(), "end 160,200");
    EXPECT_EQ(firstTouches, 1);
    // The second tap is relayed as a touch but must not count as another first one.
    StepThrough(ScriptTap({300, 300}));
    EXPECT_EQ(firstTouches, 1);
    manager.SetFirstTouchEnabled(false);  // a level load clears it
    StepThrough(ScriptTap({300, 300}));
    EXPECT_EQ(firstTouches, 2);

    // Switched off, and over the UI, nothing is relayed.
    relayed.clear();
    // Two cases share the one check at the end. The first tap hits free screen with input off, and
    // the second hits a button with input on again. The event system is created only between them,
    // so the earlier taps in this test had no UI to run into.
    manager.SetDisableInput(true);
    StepThrough(ScriptTap({300, 300}));
    manager.SetDisableInput(false);
    Testing::Ui::MakeEventSystem(true);
    Testing::Ui::MakeButton("Button", Testing::Ui::MakeCanvas("Canvas").GetTransform(), {0, 0}, {400, 400});
    StepThrough(ScriptTap(Testing::Ui::kCentre));
    EXPECT_TRUE(relayed.empty()) << ::testing::PrintToString(relayed);
}

TEST_F(TouchRelayTest, TheFingerBackEndFollowsFingerZeroAlone) {
    auto& manager = MakeManager();
    manager.InitializeAndSubscribeEnhancedTouchEvents();
    const int64_t down = Time::FrameCount() + 1;
    auto& script = ScriptedInput::Current();
    script.PressAt(down, {100, 100});
    script.MoveAt(down + 1, {120, 100});
    script.PressAt(down + 2, {500, 500}, 1);  // a second finger: both are ignored while it is down
    script.MoveAt(down + 3, {140, 100});
    script.ReleaseAt(down + 4, 1);
    script.ReleaseAt(down + 5);
    StepThrough(down + 5);
    // The move to 140 happens while two fingers are down, so no perform is relayed for it. The end
    // still reports 140, the finger's latest position. The second finger adds no start and no end
    // of its own.
    EXPECT_EQ(relayed, (std::vector<std::string>{"start 100,100", "perform 120,100", "end 140,100"}));

    // Switched off, the manager drops its listeners and the touch layer.
    manager.SetEnabled(false);
    EXPECT_FALSE(EnhancedTouch::IsEnabled());
    relayed.clear();
    StepThrough(ScriptTap({100, 100}));
    EXPECT_TRUE(relayed.empty());
}

TEST_F(TouchRelayTest, AQuickFlickIsASwipeInItsDirection) {
    auto& manager = MakeManager();
    auto& swipe = GameObject::Create("Swipe").AddComponent<SwipeInputController>();
    // The detector is not handed the manager. The manager therefore exists first, and a frame runs
    // before any event is raised, so that the detector is listening by then.
    StepFrames(1);
    struct Case {
        Vector2 from, to;
        float seconds;
        SwipeType expected;
    };
    // The order matters, because the detector keeps its last swipe. The final two rows expect Left
    // only because the fourth row left it there; the last one runs to the right and would read
    // Right if it were accepted.
    const Case cases[] = {
        {{100, 100}, {200, 100}, 0.05f, SwipeType::Right}, {{200, 100}, {200, 300}, 0.05f, SwipeType::Up},
        {{200, 300}, {200, 100}, 0.05f, SwipeType::Down},  {{200, 100}, {100, 100}, 0.05f, SwipeType::Left},
        {{100, 100}, {200, 200}, 0.05f, SwipeType::Left},  // diagonal: passes no axis, stays
        {{100, 100}, {300, 100}, 0.30f, SwipeType::Left},  // too slow
    };
    for (const Case& c : cases) {
        // The events are raised directly with chosen times, so the duration does not depend on
        // frames: 1.0 to 1.05 for a flick and 1.0 to 1.3 for the slow drag.
        manager.OnStartTouch.Invoke(TouchEventArgs(c.from, 1.0f));
        manager.OnEndTouch.Invoke(TouchEventArgs(c.to, 1.0f + c.seconds));
        EXPECT_EQ(swipe.Swipe(), c.expected) << c.to.x << "," << c.to.y;
    }
}

}  // namespace
