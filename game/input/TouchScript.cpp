/*
 * Reads a touch script from JSON and plans it onto scripted input. Parse checks the list as a
 * whole, then each step, and throws at the first problem, so a caller gets a complete script or
 * none. PlanOn turns script frames into run frames and screen fractions into pixels.
 */
#include "game/input/TouchScript.h"

#include <cmath>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/util/JsonLimits.h"

namespace KovrenGame {
namespace {

// Steps are counted from 1 in messages: index 0 is reported as step 1.
[[noreturn]] void Refuse(size_t index, const std::string& problem) {
    throw TouchScriptError("The touch script's step " + std::to_string(index + 1) + " " + problem + ".");
}

float Fraction(const nlohmann::json& step, const char* axis, size_t index) {
    auto it = step.find(axis);
    if (it == step.end()) Refuse(index, std::string("has no \"") + axis + "\"");
    const auto value = Engine::JsonToFloat(*it);
    // NaN compares false with both bounds, so it needs the finite test; 0 and 1 themselves are
    // accepted.
    if (!value || !std::isfinite(*value) || *value < 0 || *value > 1)
        Refuse(index, std::string("needs \"") + axis + "\" as a fraction of the screen between 0 and 1");
    return *value;
}

}  // namespace

TouchScript TouchScript::Parse(std::string_view text) {
    nlohmann::json root;
    try {
        root = Engine::ParseJsonWithLimits(text, {kMaxBytes, 3});
    } catch (const Engine::JsonInputError& e) {
        throw TouchScriptError(std::string("The touch script cannot be read: ") + e.what());
    }
    if (!root.is_array()) throw TouchScriptError("The touch script must be a JSON list of steps.");
    // An empty list passes and gives a script that plans nothing.
    if (root.size() > kMaxSteps) throw TouchScriptError("The touch script holds more than " + std::to_string(kMaxSteps) + " steps.");
    TouchScript script;
    script._steps.reserve(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        const nlohmann::json& entry = root[i];
        if (!entry.is_object()) Refuse(i, "is not an object");
        TouchStep step;
        auto frame = entry.find("frame");
        const auto number = frame == entry.end() ? std::nullopt : Engine::JsonToInt64(*frame);
        // A missing frame and one that is not a whole number both leave `number` empty. Frames are
        // not compared with each other, and steps keep the list's order.
        if (!number || *number < 1 || *number > kMaxFrame) Refuse(i, "needs \"frame\" as a whole number of at least 1");
        step.frame = *number;
        auto type = entry.find("type");
        // A missing or non-string type becomes an empty name, which matches no branch and is
        // refused below.
        const std::string name = type != entry.end() && type->is_string() ? type->get<std::string>() : std::string();
        if (name == "down")
            step.type = TouchStep::Type::Down;
        else if (name == "move")
            step.type = TouchStep::Type::Move;
        else if (name == "up")
            step.type = TouchStep::Type::Up;
        else
            Refuse(i, "needs \"type\" as \"down\", \"move\" or \"up\"");
        // An "up" keeps position (0, 0), and any x or y it carries is ignored unchecked.
        if (step.type != TouchStep::Type::Up) step.position = {Fraction(entry, "x", i), Fraction(entry, "y", i)};
        script._steps.push_back(step);
    }
    return script;
}

void TouchScript::PlanOn(Engine::ScriptedInput& input, int64_t firstFrame, Engine::Vector2 screenSize) const {
    for (const TouchStep& step : _steps) {
        // Both counts include their first frame, hence the minus 1: with firstFrame 100, script
        // frame 1 lands on 100 and frame 130 on 229.
        const int64_t frame = firstFrame + step.frame - 1;
        const Engine::Vector2 pixels = step.position * screenSize;
        switch (step.type) {
            case TouchStep::Type::Down:
                input.PressAt(frame, pixels);
                break;
            case TouchStep::Type::Move:
                input.MoveAt(frame, pixels);
                break;
            case TouchStep::Type::Up:
                input.ReleaseAt(frame);
                break;
        }
    }
}

}  // namespace KovrenGame
