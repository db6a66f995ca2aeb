/*
 * Builds the touch action asset from embedded JSON and routes its action events to callback
 * interfaces. The constructor parses the text and looks up both maps, and each map wrapper caches
 * pointers to its actions, which the asset must outlive. SetCallbacks then subscribes one
 * interface to the started, performed and canceled events of its map's actions, remembering the
 * listener ids so that a later call or the destructor can take them off again. The names in the
 * JSON and those in the constructors must match exactly.
 */
#include "game/input/TouchControls.h"

#include <stdexcept>
#include <string>

namespace KovrenGame {
namespace {

// The text form of the asset; every binding is on the touchscreen and has no group or processor.
constexpr std::string_view kTouchControlsJson = R"json({
  "name": "TouchControls",
  "maps": [
    {
      "name": "Touch",
      "actions": [
        {"name": "TouchInput", "type": "PassThrough", "expectedControlType": "", "interactions": "", "initialStateCheck": false},
        {"name": "TouchPress", "type": "Button", "expectedControlType": "Button", "interactions": "", "initialStateCheck": false},
        {"name": "TouchPosition", "type": "Value", "expectedControlType": "Vector2", "interactions": "", "initialStateCheck": true}
      ],
      "bindings": [
        {"name": "", "path": "<Touchscreen>/primaryTouch", "interactions": "", "processors": "", "groups": "", "action": "TouchInput"},
        {"name": "", "path": "<Touchscreen>/primaryTouch/press", "interactions": "Press(behavior=2)", "processors": "", "groups": "", "action": "TouchPress"},
        {"name": "", "path": "<Touchscreen>/primaryTouch/position", "interactions": "", "processors": "", "groups": "", "action": "TouchPosition"}
      ]
    },
    {
      "name": "Swipe",
      "actions": [
        {"name": "TouchInput", "type": "PassThrough", "expectedControlType": "", "interactions": "", "initialStateCheck": false},
        {"name": "TouchPress", "type": "Button", "expectedControlType": "Button", "interactions": "", "initialStateCheck": false},
        {"name": "TouchPosition", "type": "PassThrough", "expectedControlType": "Vector2", "interactions": "", "initialStateCheck": false},
        {"name": "TouchDelta", "type": "PassThrough", "expectedControlType": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "path": "<Touchscreen>/primaryTouch", "interactions": "", "processors": "", "groups": "", "action": "TouchInput"},
        {"name": "", "path": "<Touchscreen>/primaryTouch/press", "interactions": "", "processors": "", "groups": "", "action": "TouchPress"},
        {"name": "", "path": "<Touchscreen>/primaryTouch/position", "interactions": "", "processors": "", "groups": "", "action": "TouchPosition"},
        {"name": "", "path": "<Touchscreen>/delta", "interactions": "", "processors": "", "groups": "", "action": "TouchDelta"}
      ]
    }
  ]
})json";

// Turns a failed lookup into an exception, so a map renamed in the JSON alone stops construction
// instead of leaving a null behind.
Engine::InputActionMap& RequireMap(Engine::InputActionAsset& asset, std::string_view name) {
    if (Engine::InputActionMap* map = asset.FindActionMap(name)) return *map;
    throw std::logic_error("The touch controls have no map '" + std::string(name) + "'.");
}

// Never returns null, which is why the wrappers' accessors can dereference their cached pointers
// without a check.
Engine::InputAction* RequireAction(Engine::InputActionMap& map, std::string_view name) {
    if (Engine::InputAction* action = map.FindAction(name)) return action;
    throw std::logic_error("The touch controls' map '" + map.Name() + "' has no action '" + std::string(name) + "'.");
}

// Interface and Method are deduced separately because the swipe callbacks inherit three methods:
// &ISwipeActions::OnTouchInput is a pointer to a member of ITouchActions, while the object is an
// ISwipeActions.
template <class Interface, class Method>
void Listen(std::vector<std::pair<Engine::InputAction*, Engine::ListenerId>>& listeners, Engine::InputAction& action, Interface* callbacks,
            Method method) {
    // Holds the bare callbacks pointer, so the object must stay alive until SetCallbacks replaces
    // it or the wrapper is destroyed. One handler serves the three phases; the receiver tells them
    // apart from the context.
    auto call = [callbacks, method](const Engine::InputAction::CallbackContext& context) { (callbacks->*method)(context); };
    listeners.emplace_back(&action, action.started.Add(call));
    listeners.emplace_back(&action, action.performed.Add(call));
    listeners.emplace_back(&action, action.canceled.Add(call));
}

// An entry records the action and the id but not which of the three events issued it, so each id
// is offered to all three. Clearing the list makes a repeated call do nothing.
void Unlisten(std::vector<std::pair<Engine::InputAction*, Engine::ListenerId>>& listeners) {
    for (auto& [action, id] : listeners) {
        action->started.Remove(id);
        action->performed.Remove(id);
        action->canceled.Remove(id);
    }
    listeners.clear();
}

}  // namespace

std::string_view TouchControls::Json() { return kTouchControlsJson; }

TouchControls::TouchActions::TouchActions(Engine::InputActionMap& map)
    : _map(&map),
      _touchInput(RequireAction(map, "TouchInput")),
      _touchPress(RequireAction(map, "TouchPress")),
      _touchPosition(RequireAction(map, "TouchPosition")) {}

// Old listeners go first, so setting the same object twice does not deliver events twice. Three
// actions with three events each leave nine entries in the list; null leaves it empty.
void TouchControls::TouchActions::SetCallbacks(ITouchActions* callbacks) {
    Unlisten(_listeners);
    _callbacks = callbacks;
    if (!callbacks) return;
    Listen(_listeners, *_touchInput, callbacks, &ITouchActions::OnTouchInput);
    Listen(_listeners, *_touchPress, callbacks, &ITouchActions::OnTouchPress);
    Listen(_listeners, *_touchPosition, callbacks, &ITouchActions::OnTouchPosition);
}

TouchControls::SwipeActions::SwipeActions(Engine::InputActionMap& map)
    : _map(&map),
      _touchInput(RequireAction(map, "TouchInput")),
      _touchPress(RequireAction(map, "TouchPress")),
      _touchPosition(RequireAction(map, "TouchPosition")),
      _touchDelta(RequireAction(map, "TouchDelta")) {}

// Same replacement as for the touch map, with TouchDelta as the fourth action, so twelve entries.
// The two maps keep separate lists, and changing one listener leaves the other in place.
void TouchControls::SwipeActions::SetCallbacks(ISwipeActions* callbacks) {
    Unlisten(_listeners);
    _callbacks = callbacks;
    if (!callbacks) return;
    Listen(_listeners, *_touchInput, callbacks, &ISwipeActions::OnTouchInput);
    Listen(_listeners, *_touchPress, callbacks, &ISwipeActions::OnTouchPress);
    Listen(_listeners, *_touchPosition, callbacks, &ISwipeActions::OnTouchPosition);
    Listen(_listeners, *_touchDelta, callbacks, &ISwipeActions::OnTouchDelta);
}

// Members are built in the order the class declares them, so _asset must stay declared before
// _touch and _swipe, which look up their maps in it. The same order destroys the asset last.
TouchControls::TouchControls()
    : _asset(Engine::InputActionAsset::FromJson(kTouchControlsJson)),
      _touch(RequireMap(*_asset, "Touch")),
      _swipe(RequireMap(*_asset, "Swipe")) {}

// Listeners come off before the asset is disabled, so an event raised by disabling can no longer
// reach a callbacks object.
TouchControls::~TouchControls() {
    _touch.SetCallbacks(nullptr);
    _swipe.SetCallbacks(nullptr);
    _asset->Disable();
}

}  // namespace KovrenGame
