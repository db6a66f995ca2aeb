// Action maps from text: parsing errors, and started / performed / canceled from touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// The touch controls the game ships, in the action asset's JSON form.
constexpr const char* kTouchControls = R"json({
  "name": "TouchControls",
  "maps": [
    {"name": "Touch", "id": "a1",
     "actions": [
       {"name": "TouchInput", "type": "PassThrough", "id": "b1", "expectedControlType": "", "interactions": ""},
       {"name": "TouchPress", "type": "Button", "id": "b2", "expectedControlType": "Button"},
       {"name": "TouchPosition", "type": "Value", "id": "b3", "expectedControlType": "Vector2", "initialStateCheck": true}],
     "bindings": [
       {"name": "", "id": "c1", "path": "<Touchscreen>/primaryTouch", "interactions": "", "processors": "", "groups": "", "action": "TouchInput"},
       {"path": "<Touchscreen>/primaryTouch/press", "interactions": "Press(behavior=2)", "action": "TouchPress"},
       {"path": "<Touchscreen>/primaryTouch/position", "action": "TouchPosition"}]},
    {"name": "Swipe",
     "actions": [{"name": "TouchPress", "type": "Button"}, {"name": "TouchDelta", "type": "PassThrough"}],
     "bindings": [{"path": "<Mouse>/leftButton", "action": "TouchPress"},
                  {"path": "<Touchscreen>/delta", "action": "TouchDelta"},
                  {"path": "<Keyboard>/space", "action": "TouchPress"}]}
  ]})json";

// Loads the asset afresh for each test, so bindings added or maps enabled by one test do not reach
// another.
class InputActionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        asset = InputActionAsset::FromJson(kTouchControls);
    }
    // Logs an action's callbacks as "map/action phase @frame", so one comparison checks the order
    // and the frame together.
    void Record(InputAction& action) {
        // One handler serves all three events and takes the phase from the context; whatever is
        // neither started nor performed is written as canceled.
        auto note = [this](const InputAction::CallbackContext& ctx) {
            const char* phase = ctx.Started() ? "started" : ctx.Performed() ? "performed" : "canceled";
            log.push_back(ctx.Action().FullName() + " " + phase + " @" + std::to_string(Time::FrameCount()));
        };
        action.started += note;
        action.performed += note;
        action.canceled += note;
    }
    std::unique_ptr<InputActionAsset> asset;
    std::vector<std::string> log;
};

TEST_F(InputActionTest, AssetFromTextHasMapsActionsAndBindings) {
    ASSERT_EQ(asset->ActionMaps().size(), 2u);
    EXPECT_EQ(asset->Name(), "TouchControls");
    InputAction* press = asset->FindAction("Touch/TouchPress");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->Type(), InputActionType::Button);
    EXPECT_EQ(press->ExpectedControlType(), "Button");
    ASSERT_EQ(press->Bindings().size(), 1u);
    EXPECT_TRUE(press->Bindings()[0].hasPress);
    // The asset text says Press(behavior=2), which has to come out as PressAndRelease.
    EXPECT_EQ(press->Bindings()[0].pressBehavior, PressBehavior::PressAndRelease);
    // A name without a map is looked up across the maps, and letter case does not matter.
    EXPECT_EQ(asset->FindAction("touchposition"), asset->FindActionMap("Touch")->FindAction("TouchPosition"));
    // Both maps have a TouchPress, so the "map/action" form is needed to pick this one.
    EXPECT_EQ(asset->FindAction("Swipe/TouchPress")->Bindings().size(), 2u);
    // The keyboard path matches no control. The binding is kept with an empty control and a
    // warning is logged; the load itself does not fail.
    EXPECT_FALSE(asset->FindAction("Swipe/TouchPress")->Bindings()[1].control.has_value());
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "<Keyboard>/space"));
    InputAction* found = nullptr;
    // The return value is the binding's index within its action, and the action comes back through
    // the second argument. TouchDelta has a single binding, hence 0.
    EXPECT_EQ(asset->FindBinding("<Touchscreen>/delta", found), 0);
    EXPECT_EQ(found, asset->FindAction("Swipe/TouchDelta"));
    EXPECT_EQ(asset->FindAction("Nope/TouchPress"), nullptr);
}

// Every row must throw InputActionAssetError, and the message must contain the row's fragment. The
// text around the fragment is free to change.
TEST_F(InputActionTest, BadTextGivesAClearError) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // The number rows test range as well as syntax: 3e633 and -1e400 do not fit a double and fail
    // even under keys that mean nothing to the asset, 1e39 is past the largest float (about
    // 3.4e38), and 99999999999 is past a 32-bit int. The rows with Press(...) use the raw string
    // delimiter j because their JSON contains a parenthesis followed by a quote, which would end a
    // plain raw string early.
    const Case cases[] = {
        {R"({"maps": [)", "not valid JSON"},
        {R"([1, 2])", "JSON object"},
        {R"({"name": "x"})", "no \"maps\""},
        {R"({"maps": [{"actions": []}]})", "map #1 has no \"name\""},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Stick"}]}]})", "unknown type 'Stick'"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "<Mouse>/position", "action": "B"}]}]})",
         "unknown action 'B'"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "<Mouse>/position", "action": "A", "interactions": "Hold"}]}]})",
         "interaction 'Hold' is not supported"},
        {R"({"maps": [{"name": "M", "actions": [{"name": 5}]}]})", "\"name\" must be a string"},
        {R"({"maps": [{"name": "/ouch", "actions": []}]})", "a map name cannot contain '/'"},
        {R"({"maps": [{"name": "Touch", "actions": []}, {"name": "touch", "actions": []}]})", "map 'touch' is defined twice"},
        {R"({"maps": [], "extra": 3e633})", "not valid JSON"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "big": -1e400}]}]})", "not valid JSON"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "<Mouse>/position", "action": "A", "interactions": "Press(pressPoint=1e39)"}]}]})j",
         "bad value for 'pressPoint'"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "<Mouse>/position", "action": "A", "interactions": "Press(pressPoint=nan)"}]}]})j",
         "bad value for 'pressPoint'"},
        {R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"path": "<Mouse>/position", "action": "A", "interactions": "Press(behavior=99999999999)"}]}]})j",
         "bad value for 'behavior'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            InputActionAsset::FromJson(c.json);
            // Reached only when the text was accepted. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const InputActionAssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(InputActionTest, PressBindingFiresStartedPerformedCanceledOnItsFrames) {
    InputActionMap& touch = *asset->FindActionMap("Touch");
    for (auto& action : touch.Actions()) Record(*action);
    // Recorded although its map stays disabled: a single line from it would break the comparison
    // below.
    Record(*asset->FindAction("Swipe/TouchPress"));
    touch.Enable();
    EXPECT_TRUE(touch.Enabled());
    EXPECT_FALSE(asset->FindActionMap("Swipe")->Enabled());

    ScriptedInput& input = ScriptedInput::Current();
    input.PressAt(2, {100, 200});
    input.MoveAt(3, {110, 200});
    input.ReleaseAt(5);
    std::vector<double> pressTimes;
    // Collects two times, the start time at the press on frame 2 and the current time at the
    // cancel on frame 5, so their difference must be three frames.
    asset->FindAction("Touch/TouchPress")->started += [&](const auto& ctx) { pressTimes.push_back(ctx.StartTime()); };
    asset->FindAction("Touch/TouchPress")->canceled += [&](const auto& ctx) {
        pressTimes.push_back(ctx.Time());
        // By the time canceled fires, the button already reads as up.
        EXPECT_FALSE(ctx.ReadValueAsButton());
    };
    StepFrames(5);

    // The three action types differ here. PassThrough only performs, once per change. The button
    // with behavior 2 performs on the press and again on the release, just before it is canceled.
    // The value action starts once and then performs when the position changes; the release on
    // frame 5 leaves the position alone, so it logs nothing there. Frame 4 has no input and no
    // lines.
    const std::vector<std::string> expected = {
        "Touch/TouchInput performed @2",    "Touch/TouchPress started @2",      "Touch/TouchPress performed @2",
        "Touch/TouchPosition started @2",   "Touch/TouchPosition performed @2", "Touch/TouchInput performed @3",
        "Touch/TouchPosition performed @3", "Touch/TouchInput performed @5",    "Touch/TouchPress performed @5",
        "Touch/TouchPress canceled @5",
    };
    EXPECT_EQ(log, expected);
    ASSERT_EQ(pressTimes.size(), 2u);
    EXPECT_NEAR(pressTimes[1] - pressTimes[0], 3 * FrameSeconds(), 1e-9);
    // The value outlives the touch: after the release it is still the last position moved to.
    EXPECT_EQ(asset->FindAction("Touch/TouchPosition")->ReadValue<Vector2>(), Vector2(110, 200));
    // Frame 5, the last one stepped, is the release frame, so this is still true.
    EXPECT_TRUE(asset->FindAction("Touch/TouchPress")->WasReleasedThisFrame());
}

TEST_F(InputActionTest, DisablingCancelsAnActionInProgressAndSilencesIt) {
    InputAction& press = *asset->FindAction("Swipe/TouchPress");  // plain button on the mouse
    Record(press);
    asset->Enable();
    ScriptedInput& input = ScriptedInput::Current();
    // The last argument makes this a mouse press, which the action needs because its binding is
    // the left mouse button.
    input.PressAt(1, {5, 5}, 0, true);
    input.ReleaseAt(3, 0, true);
    // The release on 3 and this press on 4 come after the map is disabled on frame 2; they are
    // there to show that neither is reported.
    input.PressAt(4, {5, 5}, 0, true);
    StepFrames(2);
    EXPECT_TRUE(press.IsPressed());
    EXPECT_EQ(press.Phase(), InputActionPhase::Performed);

    // Disabling cancels the held action within the call. The log proves it with "canceled @2": a
    // cancel put off to the next frame would read @3.
    asset->FindActionMap("Swipe")->Disable();
    EXPECT_EQ(press.Phase(), InputActionPhase::Disabled);
    StepFrames(2);
    const std::vector<std::string> expected = {"Swipe/TouchPress started @1", "Swipe/TouchPress performed @1",
                                               "Swipe/TouchPress canceled @2"};
    EXPECT_EQ(log, expected);
}

// One context is read twice, first as the type the control holds and then as a wrong one. The
// wrong read must throw std::invalid_argument, and its message must name both the action and the
// control path.
TEST_F(InputActionTest, ReadingTheWrongValueTypeThrowsWithTheActionAndControl) {
    InputAction& inputAction = *asset->FindAction("Touch/TouchInput");
    std::string error;
    TouchState touch;
    inputAction.performed += [&](const InputAction::CallbackContext& ctx) {
        touch = ctx.ReadValue<TouchState>();
        // Caught inside the callback, so the exception does not travel through the event dispatch
        // and the message can be checked after the frame.
        try {
            ctx.ReadValue<Vector2>();
        } catch (const std::invalid_argument& e) {
            error = e.what();
        }
    };
    // Enables this action alone; the rest of its map is not needed.
    inputAction.Enable();
    ScriptedInput::Current().PressAt(1, {3, 4});
    StepFrames(1);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, Vector2(3, 4));
    EXPECT_NE(error.find("Touch/TouchInput"), std::string::npos) << error;
    EXPECT_NE(error.find("<Touchscreen>/primaryTouch"), std::string::npos) << error;
}

TEST_F(InputActionTest, ACallbackMayAddBindingsToItsOwnAction) {
    // The binding being delivered once stayed referenced across the callbacks while the
    // list it lives in grew (and moved).
    InputAction& press = *asset->FindAction("Touch/TouchPress");
    std::vector<std::string> paths;
    press.started += [&](const InputAction::CallbackContext& ctx) {
        // Builds a string of its own from the path, so the check does not depend on what the
        // context referred to once the callback is over.
        paths.emplace_back(ctx.ControlPath());
        // Eight more on top of the one from the asset makes nine. The final count also shows that
        // started fired once, since a second round would give 17.
        for (int i = 0; i < 8; ++i) press.AddBinding("<Mouse>/leftButton");
    };
    press.performed += [&](const InputAction::CallbackContext& ctx) { paths.emplace_back(ctx.ControlPath()); };
    press.canceled += [&](const InputAction::CallbackContext& ctx) { paths.emplace_back(ctx.ControlPath()); };
    press.Enable();
    ScriptedInput::Current().TapAt(1, {3, 4});
    StepFrames(3);
    const std::string path = "<Touchscreen>/primaryTouch/press";
    // Four deliveries: started and performed on the press, performed and canceled on the release.
    // All come from the touch binding, none from the mouse bindings added on the way.
    EXPECT_EQ(paths, (std::vector<std::string>{path, path, path, path}));
    EXPECT_EQ(press.Bindings().size(), 9u);
}

// Oversized input must be refused, and the error must stay short. The cases are 100000 nested
// arrays, a 2 MiB padding string (2 << 20 bytes), a well-formed asset with a 100000-letter type
// name, and a string that is never closed. A message that quoted the offending text in full would
// break the 300-character limit.
TEST_F(InputActionTest, DeepOrHugeTextIsRejectedWithAShortError) {
    const std::string deep = R"({"maps": [], "extra": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string huge = R"({"maps": [], "pad": ")" + std::string(2 << 20, ' ') + R"("})";
    const std::string longName = R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": ")" + std::string(100000, 'T') + R"("}]}]})";
    const std::string unterminated = R"({"maps": [{"name": ")" + std::string(100000, 'N');
    for (const std::string* text : {&deep, &huge, &longName, &unterminated}) {
        try {
            InputActionAsset::FromJson(*text);
            ADD_FAILURE() << "accepted";
        } catch (const InputActionAssetError& e) {
            // The failure output is cut to 300 characters too, so a broken limit does not flood
            // the test log.
            EXPECT_LT(std::string(e.what()).size(), 300u) << std::string(e.what()).substr(0, 300);
        }
    }
    // The accepted side of the depth limit: 63 arrays inside the outer object make 64 levels, and
    // those must still load.
    EXPECT_NO_THROW(InputActionAsset::FromJson(R"({"maps": [], "extra": )" + std::string(63, '[') + std::string(63, ']') + "}"));
}

}  // namespace
