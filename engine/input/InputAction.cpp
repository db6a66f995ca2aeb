/*
 * Turns control values into Started, Performed and Canceled callbacks, and builds whole action
 * sets from JSON text. FromJson makes each map's actions before its bindings, and AddBinding
 * parses a binding's interactions and control path. Enabling an action registers it with the
 * InputSystem; Process then takes a value for one binding, updates its press state and calls Fire,
 * which runs the action's listeners and then its map's. A null _system means the action is off,
 * and since listeners can switch it off in the middle of an event, Fire and Disable test it again.
 */
#include "engine/input/InputAction.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/util/Format.h"
#include "engine/util/JsonLimits.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Compares byte by byte. The casts to unsigned char are needed because std::tolower is undefined
// for negative values, which a plain char can hold.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Returns a view into the caller's text, so it lives only as long as that text does. Text of
// nothing but spaces gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// An action map is a few kilobytes of design data.
constexpr JsonLimits kAssetTextLimits{.maxBytes = std::size_t{1} << 20, .maxDepth = 64};

// FromJson cuts this prefix off by its length when it wraps a binding error, so the wording here
// and there must change together.
[[noreturn]] void Fail(const std::string& message) { throw InputActionAssetError("Input action asset: " + message); }

[[noreturn]] void BadValue(std::string_view interaction, std::string_view parameter) {
    Fail("interaction " + QuoteInput(interaction) + " has a bad value for " + QuoteInput(parameter));
}

// Reads "Press", "Press(behavior=2)" or "Press(pressPoint=0.6,behavior=1)"; several
// interactions are separated by ',' or ';' outside parentheses.
void ParseInteractions(std::string_view text, InputBinding& binding) {
    size_t start = 0;
    int depth = 0;
    // Runs one step past the end, where c becomes a made-up comma, so the last item is closed by
    // the same code as the others.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ',';
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // A comma inside parentheses separates parameters, not interactions:
        // "Press(pressPoint=0.6,behavior=1)" stays one item because depth is 1 at its comma.
        if (depth > 0 || (c != ',' && c != ';')) continue;
        const std::string_view item = Trim(text.substr(start, i - start));
        start = i + 1;
        // Empty text, doubled separators and a trailing separator all give empty items, which are
        // passed over.
        if (item.empty()) continue;
        const size_t open = item.find('(');
        const std::string_view name = Trim(item.substr(0, open));
        if (!EqualsNoCase(name, "Press")) Fail("interaction " + QuoteInput(item) + " is not supported (only Press)");
        binding.hasPress = true;
        // A bare "Press" sets hasPress and leaves the behavior and press point as they were.
        if (open == std::string_view::npos) continue;
        if (item.back() != ')') Fail("interaction " + QuoteInput(item) + " has no closing parenthesis");
        // The 2 stands for the two parentheses. For "Press(behavior=2)" the size is 17 and open is
        // 5, so 10 characters from index 6 give "behavior=2".
        std::string_view params = item.substr(open + 1, item.size() - open - 2);
        while (!params.empty()) {
            const size_t comma = params.find(',');
            const std::string_view param = Trim(params.substr(0, comma));
            params = comma == std::string_view::npos ? std::string_view() : params.substr(comma + 1);
            const size_t eq = param.find('=');
            const std::string_view key = Trim(param.substr(0, eq));
            const std::string_view value = eq == std::string_view::npos ? std::string_view() : Trim(param.substr(eq + 1));
            if (EqualsNoCase(key, "behavior")) {
                const auto behavior = ParseInvariantInt(value);
                // The range is checked before the cast, so no number outside 0 to 2 ever becomes a
                // PressBehavior.
                if (!behavior || *behavior < 0 || *behavior > 2) BadValue(item, key);
                binding.pressBehavior = static_cast<PressBehavior>(*behavior);
            } else if (EqualsNoCase(key, "pressPoint")) {
                // NaN or an infinity would make the binding never (or always) pressed.
                const auto point = ParseInvariantDouble(value);
                // Finiteness is tested after narrowing because a finite double such as 1e300 has
                // no finite float.
                const auto narrowed = point ? DoubleToFloat(*point) : std::nullopt;
                if (!narrowed || !std::isfinite(*narrowed)) BadValue(item, key);
                binding.pressPoint = *narrowed;
            } else {
                Fail("interaction " + QuoteInput(item) + " has an unknown parameter " + QuoteInput(key));
            }
        }
    }
}

InputActionType ParseType(const std::string& text, const std::string& where) {
    // StringField gives empty text for a missing type, so an action that names none becomes a
    // Value action.
    if (text.empty() || EqualsNoCase(text, "Value")) return InputActionType::Value;
    if (EqualsNoCase(text, "Button")) return InputActionType::Button;
    if (EqualsNoCase(text, "PassThrough")) return InputActionType::PassThrough;
    Fail(where + " has an unknown type " + QuoteInput(text) + " (Value, Button or PassThrough)");
}

// Treats a missing key and a null alike: empty text, or a failure when the key is required. Any
// other value that is not a string fails in both cases. `where` only names the place in the error
// message.
std::string StringField(const Json& object, const char* key, const std::string& where, bool required = false) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required) Fail(where + " has no \"" + key + "\"");
        return {};
    }
    if (!it->is_string()) Fail(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

const Json& ArrayField(const Json& object, const char* key, const std::string& where) {
    // Static because the function returns a reference, which a local empty array would leave
    // dangling.
    static const Json kEmpty = Json::array();
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return kEmpty;
    if (!it->is_array()) Fail(where + ": \"" + key + "\" must be a list");
    return *it;
}

// Gives -1 when there is no runtime. The frame queries further down require a recorded frame of at
// least 0, so -1 never counts as this frame.
int64_t CurrentFrame() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetClock().frameCount : -1;
}

}  // namespace

// --- CallbackContext -------------------------------------------------------------------

namespace {

[[noreturn]] void WrongType(const InputAction& action, std::string_view path, const InputValue& value, const char* wanted) {
    throw std::invalid_argument("Cannot read a " + std::string(wanted) + " from control " + QuoteInput(path) + " of action " +
                                QuoteInput(action.FullName()) + ": its value is a " + value.TypeName() + ".");
}

// Has no general definition: only the types specialized below can be read, and reading another one
// does not build.
template <class T>
T Convert(const InputAction& action, std::string_view path, const InputValue& value);

template <>
float Convert<float>(const InputAction& action, std::string_view path, const InputValue& value) {
    // A value of type None reads as zero in each of these conversions, so reading an action that
    // is off gives a default instead of an exception. A real value of the wrong type throws.
    if (value.type == ValueType::None) return 0;
    if (value.type != ValueType::Float) WrongType(action, path, value, "float");
    return value.scalar;
}

template <>
Vector2 Convert<Vector2>(const InputAction& action, std::string_view path, const InputValue& value) {
    if (value.type == ValueType::None) return {0, 0};
    if (value.type != ValueType::Vector2) WrongType(action, path, value, "Vector2");
    return value.vector;
}

template <>
TouchState Convert<TouchState>(const InputAction& action, std::string_view path, const InputValue& value) {
    if (value.type == ValueType::None) return {};
    if (value.type != ValueType::Touch) WrongType(action, path, value, "TouchState");
    return value.touch;
}

}  // namespace

template <>
float InputAction::CallbackContext::ReadValue<float>() const {
    return Convert<float>(*_action, ControlPath(), *_value);
}
template <>
Vector2 InputAction::CallbackContext::ReadValue<Vector2>() const {
    return Convert<Vector2>(*_action, ControlPath(), *_value);
}
template <>
TouchState InputAction::CallbackContext::ReadValue<TouchState>() const {
    return Convert<TouchState>(*_action, ControlPath(), *_value);
}

// Compares with the plain press point, without the lower release threshold that Process uses. With
// a press point of 0.5, a value falling from 0.6 to 0.4 reads false here while IsPressed() still
// holds.
bool InputAction::CallbackContext::ReadValueAsButton() const {
    // The cancel that Disable sends has no binding, hence the fallback of 0.5.
    const float point = _binding ? _binding->pressPoint : 0.5f;
    return _value->Magnitude() >= point;
}

// --- InputAction -----------------------------------------------------------------------

InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type) : _map(&map), _name(std::move(name)), _type(type) {}

// Takes the action out of the system's registration without firing Canceled, unlike Disable.
InputAction::~InputAction() {
    if (_system) _system->UnregisterAction(*this);
}

std::string InputAction::FullName() const { return _map->Name() + "/" + _name; }

// Parses the interactions before anything is stored, so text that throws leaves the action
// unchanged. The returned reference holds only until the next binding is added, since growing the
// list can move it.
InputBinding& InputAction::AddBinding(std::string path, std::string interactions) {
    InputBinding binding;
    binding.path = std::move(path);
    binding.interactions = std::move(interactions);
    binding.actionName = _name;
    ParseInteractions(binding.interactions, binding);
    binding.control = ControlPath::Parse(binding.path);
    // A binding without a known control is still added, so it keeps its index and FindBinding can
    // find it.
    if (!binding.control)
        LogWarning("Input action " + QuoteInput(FullName()) + ": binding path " + QuoteInput(binding.path) +
                   " names no supported control; it never triggers.");
    _bindings.push_back(std::move(binding));
    // Process uses one index for both lists, so each binding needs its state added at the same
    // time.
    _bindingStates.emplace_back();
    return _bindings.back();
}

void InputAction::Enable() {
    // Enabling twice changes nothing; without this test the action would be registered again and a
    // touch or press in progress would lose its state.
    if (_system) return;
    _system = &InputSystem::Current();
    _system->RegisterAction(*this);
    _phase = InputActionPhase::Waiting;
    _pendingInitialCheck = true;
    for (BindingState& state : _bindingStates) state = {};
}

// Cancels an action in progress, then unregisters and resets it. The order matters: Fire does
// nothing once _system is null, so the cancel has to go out first.
void InputAction::Disable() {
    if (!_system) return;
    if (IsInProgress()) {
        const InputValue none;
        Fire(InputActionPhase::Canceled, nullptr, none, _system->Now());
    }
    // A nested Disable clears _system through OnSystemGone, and going on would call
    // UnregisterAction on a null pointer.
    if (!_system) return;  // a cancel listener disabled it already
    _system->UnregisterAction(*this);
    OnSystemGone();
}

// Resets the action silently: it neither fires Canceled nor unregisters, so Disable does both
// before calling it. The last binding and the recorded frames are kept.
void InputAction::OnSystemGone() {
    _system = nullptr;
    _phase = InputActionPhase::Waiting;
    _pendingInitialCheck = false;
    for (BindingState& state : _bindingStates) state = {};
}

// Handles one value for one binding. Press state is kept per binding while the phase belongs to
// the whole action, so a second binding pressed during the first continues the same Started
// sequence for a Button or Value action.
void InputAction::Process(size_t bindingIndex, const InputValue& value, double time) {
    // Callbacks may add bindings, which moves the binding lists: everything below goes by
    // index, and what the binding says is read before the first callback.
    const InputBinding& binding = _bindings[bindingIndex];
    const bool hasPress = binding.hasPress;
    const PressBehavior behavior = binding.pressBehavior;
    const float pressPoint = binding.pressPoint;
    _lastBinding = static_cast<int>(bindingIndex);

    // Pressed at the press point, released below three quarters of it (no chatter).
    const float magnitude = value.Magnitude();
    const bool was = _bindingStates[bindingIndex].actuated;
    // With a press point of 0.5 the release threshold is 0.375. A value of 0.4 keeps a pressed
    // binding pressed but does not press a released one, and exactly 0.375 releases it.
    const bool now = was ? magnitude > pressPoint * 0.75f : magnitude >= pressPoint;
    _bindingStates[bindingIndex].actuated = now;
    const bool pressEdge = !was && now;
    const bool releaseEdge = was && !now;
    // Frames are recorded before any callback, so a listener that asks WasPressedThisFrame()
    // already gets true. A press and a release in one frame make both queries true.
    if (pressEdge) _pressedFrame = CurrentFrame();
    if (releaseEdge) _releasedFrame = CurrentFrame();

    // Looks the binding up again for each call, because an earlier callback may have moved the
    // list.
    auto fire = [&](InputActionPhase phase) { Fire(phase, &_bindings[bindingIndex], value, time); };
    // A Press interaction decides everything by itself and returns before the switch, so the
    // action's type plays no part. Press and release give Started, Performed, then Canceled for
    // PressOnly; for ReleaseOnly, Started comes on the press and Performed with Canceled on the
    // release.
    if (hasPress) {
        if (pressEdge) {
            // Set before firing because a listener may disable the action, which clears the
            // binding states; setting it afterwards would leave a stale flag behind.
            _bindingStates[bindingIndex].waitingForRelease = true;
            fire(InputActionPhase::Started);
            if (behavior != PressBehavior::ReleaseOnly) fire(InputActionPhase::Performed);
        } else if (releaseEdge && _bindingStates[bindingIndex].waitingForRelease) {
            _bindingStates[bindingIndex].waitingForRelease = false;
            if (behavior != PressBehavior::PressOnly) fire(InputActionPhase::Performed);
            fire(InputActionPhase::Canceled);
        }
        return;
    }
    switch (_type) {
        case InputActionType::PassThrough:
            // Each value is passed on as Performed, zero included, with no Started before it and
            // no Canceled after it.
            fire(InputActionPhase::Performed);
            break;
        case InputActionType::Button:
            if (pressEdge) {
                // Another binding may have started the action already; then this press gives
                // Performed alone.
                if (!IsInProgress()) fire(InputActionPhase::Started);
                fire(InputActionPhase::Performed);
            } else if (releaseEdge && IsInProgress()) {
                fire(InputActionPhase::Canceled);
            }
            break;
        case InputActionType::Value:
            // Value actions ignore the press point and go by zero or not. The magnitudes 0.2, 0.4,
            // 0 give Started and Performed, then Performed, then Canceled.
            if (magnitude > 0) {
                if (!IsInProgress()) fire(InputActionPhase::Started);
                fire(InputActionPhase::Performed);
            } else if (IsInProgress()) {
                fire(InputActionPhase::Canceled);
            }
            break;
    }
}

// Records times, frame and phase first and calls listeners afterwards, so a listener that queries
// the action sees the state of this event.
void InputAction::Fire(InputActionPhase phase, const InputBinding* binding, const InputValue& value, double time) {
    if (!_system) return;  // disabled by an earlier callback of the same event
    if (phase == InputActionPhase::Started) _startTime = time;
    if (phase == InputActionPhase::Performed) _performedFrame = CurrentFrame();
    _time = time;
    _phase = phase;
    const CallbackContext context(*this, binding, value, phase, time, _startTime);
    Callback& callback = phase == InputActionPhase::Started ? started : phase == InputActionPhase::Performed ? performed : canceled;
    Runtime::Current().Isolate(nullptr, "input action callback", [&] { callback.Invoke(context); });
    // The map hears all three phases, after the action's own listeners. This call is made even
    // when one of those has just disabled the action.
    Runtime::Current().Isolate(nullptr, "input action callback", [&] { _map->actionTriggered.Invoke(context); });
    // Canceled lasts only while its listeners run. The test reads _phase and not the argument
    // because a listener may have changed it.
    if (_phase == InputActionPhase::Canceled) _phase = InputActionPhase::Waiting;
}

// Reads the control of the binding that last went through Process. Before any has, the first
// binding with a known control is used; an action that is off, or has no such binding, gives an
// empty value.
InputValue InputAction::CurrentValue() const {
    if (!_system) return {};
    const InputBinding* binding = nullptr;
    if (_lastBinding >= 0) binding = &_bindings[static_cast<size_t>(_lastBinding)];
    for (size_t i = 0; !binding && i < _bindings.size(); ++i)
        if (_bindings[i].control) binding = &_bindings[i];
    return binding && binding->control ? _system->ValueOf(*binding->control, -1) : InputValue{};
}

template <>
float InputAction::ReadValue<float>() const {
    return Convert<float>(*this, _lastBinding >= 0 ? _bindings[static_cast<size_t>(_lastBinding)].path : "", CurrentValue());
}
template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    return Convert<Vector2>(*this, _lastBinding >= 0 ? _bindings[static_cast<size_t>(_lastBinding)].path : "", CurrentValue());
}
template <>
TouchState InputAction::ReadValue<TouchState>() const {
    return Convert<TouchState>(*this, _lastBinding >= 0 ? _bindings[static_cast<size_t>(_lastBinding)].path : "", CurrentValue());
}

// True while at least one binding is held, whatever the phase is.
bool InputAction::IsPressed() const {
    for (const BindingState& state : _bindingStates)
        if (state.actuated) return true;
    return false;
}
bool InputAction::WasPressedThisFrame() const { return _pressedFrame >= 0 && _pressedFrame == CurrentFrame(); }
bool InputAction::WasReleasedThisFrame() const { return _releasedFrame >= 0 && _releasedFrame == CurrentFrame(); }
bool InputAction::WasPerformedThisFrame() const { return _performedFrame >= 0 && _performedFrame == CurrentFrame(); }

// --- InputActionMap --------------------------------------------------------------------

InputActionMap::InputActionMap(InputActionAsset* asset, std::string name) : _asset(asset), _name(std::move(name)) {}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type) {
    // Actions are held by pointer, so references to them, and the system's registration, stay good
    // when the list grows. Duplicate names are not refused here; FromJson checks for them before
    // calling.
    _actions.push_back(std::make_unique<InputAction>(*this, std::move(name), type));
    return *_actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : _actions)
        if (EqualsNoCase(action->Name(), name)) return action.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : _actions) action->Enable();
}
void InputActionMap::Disable() {
    for (const auto& action : _actions) action->Disable();
}
// One enabled action is enough, so this can be true for a map that is only partly on.
bool InputActionMap::Enabled() const {
    for (const auto& action : _actions)
        if (action->Enabled()) return true;
    return false;
}

// --- InputActionAsset ------------------------------------------------------------------

InputActionAsset::~InputActionAsset() = default;

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    _maps.push_back(std::make_unique<InputActionMap>(this, std::move(name)));
    return *_maps.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& map : _maps)
        if (EqualsNoCase(map->Name(), name)) return map.get();
    return nullptr;
}

// Splits at the first slash, so an action name may hold slashes itself: "UI/a/b" looks for "a/b"
// in map "UI". Without a slash the maps are searched in the order they were added and the first
// match wins.
InputAction* InputActionAsset::FindAction(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(nameOrPath.substr(0, slash));
        return map ? map->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : _maps)
        if (InputAction* action = map->FindAction(nameOrPath)) return action;
    return nullptr;
}

// Compares the path as written in the binding, ignoring case. The returned index counts within the
// found action's bindings, not across the asset; when nothing matches, action is set to null.
int InputActionAsset::FindBinding(std::string_view path, InputAction*& action) const {
    for (const auto& map : _maps)
        for (const auto& candidate : map->Actions())
            for (size_t i = 0; i < candidate->Bindings().size(); ++i)
                if (EqualsNoCase(candidate->Bindings()[i].path, path)) {
                    action = candidate.get();
                    return static_cast<int>(i);
                }
    action = nullptr;
    return -1;
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) map->Enable();
}
void InputActionAsset::Disable() {
    for (const auto& map : _maps) map->Disable();
}
bool InputActionAsset::Enabled() const {
    for (const auto& map : _maps)
        if (map->Enabled()) return true;
    return false;
}

// Builds the asset map by map and returns it only when all of it was read; a failure throws and
// the unique_ptr frees what was made so far. Nothing is enabled here.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
    Json root;
    try {
        root = ParseJsonWithLimits(text, kAssetTextLimits);
    } catch (const JsonInputError& e) {
        Fail(e.what());
    }
    if (!root.is_object()) Fail("the text must be a JSON object with a \"maps\" list");
    // The key must be present, but a null value passes and gives an asset without maps.
    if (!root.contains("maps")) Fail("the object has no \"maps\" list");

    auto asset = std::make_unique<InputActionAsset>();
    try {
        asset->SetName(StringField(root, "name", "the asset"));
        const Json& maps = ArrayField(root, "maps", "the asset");
        for (size_t m = 0; m < maps.size(); ++m) {
            const Json& mapJson = maps[m];
            const std::string mapWhere = "map #" + std::to_string(m + 1);
            if (!mapJson.is_object()) Fail(mapWhere + " must be an object");
            const std::string mapName = StringField(mapJson, "name", mapWhere, true);
            // A full action name is "<map>/<action>", so a map's name cannot hold the slash.
            if (mapName.find('/') != std::string::npos) Fail("map " + QuoteInput(mapName) + ": a map name cannot contain '/'");
            // FindActionMap ignores case, so "Player" and "player" count as the same map.
            if (asset->FindActionMap(mapName)) Fail("map " + QuoteInput(mapName) + " is defined twice");
            InputActionMap& map = asset->AddActionMap(mapName);
            const std::string where = "map " + QuoteInput(map.Name());

            // Holds one entry per action in the order of map.Actions(), so an action's index finds
            // its interactions when the bindings are read.
            std::vector<std::string> actionInteractions;
            for (const Json& actionJson : ArrayField(mapJson, "actions", where)) {
                if (!actionJson.is_object()) Fail(where + ": every action must be an object");
                const std::string name = StringField(actionJson, "name", "an action of " + where, true);
                const std::string actionWhere = "action " + QuoteInput(map.Name() + "/" + name);
                if (map.FindAction(name)) Fail(actionWhere + " is defined twice");
                InputAction& action = map.AddAction(name, ParseType(StringField(actionJson, "type", actionWhere), actionWhere));
                action.SetExpectedControlType(StringField(actionJson, "expectedControlType", actionWhere));
                action.SetId(StringField(actionJson, "id", actionWhere));
                // A value that is not a boolean is passed over and the action keeps its default.
                if (auto check = actionJson.find("initialStateCheck"); check != actionJson.end() && check->is_boolean())
                    action.SetInitialStateCheck(check->get<bool>());
                actionInteractions.push_back(StringField(actionJson, "interactions", actionWhere));
            }

            for (const Json& bindingJson : ArrayField(mapJson, "bindings", where)) {
                if (!bindingJson.is_object()) Fail(where + ": every binding must be an object");
                const std::string path = StringField(bindingJson, "path", "a binding of " + where);
                const std::string bindingWhere = "binding " + QuoteInput(path) + " of " + where;
                const std::string actionName = StringField(bindingJson, "action", bindingWhere, true);
                InputAction* action = map.FindAction(actionName);
                // A binding may name its action by id. Names are tried first; ids must match
                // exactly, case included, and empty ids are skipped.
                for (size_t a = 0; !action && a < map.Actions().size(); ++a)
                    if (!map.Actions()[a]->Id().empty() && map.Actions()[a]->Id() == actionName) action = map.Actions()[a].get();
                if (!action) Fail(bindingWhere + " names an unknown action " + QuoteInput(actionName));
                size_t actionIndex = 0;
                while (map.Actions()[actionIndex].get() != action) ++actionIndex;

                std::string interactions = StringField(bindingJson, "interactions", bindingWhere);
                // A binding's own interactions replace the action's and are not combined with
                // them. If the action has "Press(behavior=1)", a binding without interactions
                // takes that, while one with "Press" keeps the binding's default behavior.
                if (interactions.empty()) interactions = actionInteractions[actionIndex];
                try {
                    InputBinding& binding = action->AddBinding(path, interactions);
                    binding.name = StringField(bindingJson, "name", bindingWhere);
                    binding.id = StringField(bindingJson, "id", bindingWhere);
                    binding.groups = StringField(bindingJson, "groups", bindingWhere);
                    binding.processors = StringField(bindingJson, "processors", bindingWhere);
                } catch (const InputActionAssetError& e) {
                    // Drops the inner prefix, because Fail adds it again and the message would
                    // carry it twice.
                    Fail(bindingWhere + ": " + std::string(e.what()).substr(std::string("Input action asset: ").size()));
                }
            }
        }
    } catch (const Json::exception& e) {
        Fail(std::string("unexpected JSON content (") + e.what() + ")");
    }
    return asset;
}

}  // namespace Engine
