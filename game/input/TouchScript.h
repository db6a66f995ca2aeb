#pragma once
// TouchScript: a planned run of touches read from text, for headless runs and replays: a
// JSON list of timed steps, each {"frame": 130, "type": "down", "x": 0.5, "y": 0.3}, where
// frame counts from the first frame of the run (1), type is "down", "move" or "up", and x
// and y are fractions of the screen's width and height from its lower-left corner (an "up"
// needs none: the finger lifts where it is). Planned onto the engine's scripted input.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace Engine {
class ScriptedInput;
}

namespace KovrenGame {

struct TouchStep {
    enum class Type { Down, Move, Up };
    int64_t frame = 1;
    Type type = Type::Down;
    Engine::Vector2 position{0, 0};  // screen fractions
};

// Why a script was refused; the message names the step and quotes little of the text.
class TouchScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TouchScript {
public:
    static constexpr size_t kMaxBytes = size_t{1} << 20;
    static constexpr size_t kMaxSteps = 100000;
    static constexpr int64_t kMaxFrame = int64_t{1} << 40;

    // Throws TouchScriptError for text that is not such a list.
    static TouchScript Parse(std::string_view text);

    const std::vector<TouchStep>& Steps() const { return _steps; }
    // Plans every step on `input`, `firstFrame` being the script's frame 1, in pixels of a
    // screen of that size.
    void PlanOn(Engine::ScriptedInput& input, int64_t firstFrame, Engine::Vector2 screenSize) const;

private:
    std::vector<TouchStep> _steps;
};

}  // namespace KovrenGame
