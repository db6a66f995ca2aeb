#pragma once
// TouchScript: a planned run of touches read from text, for headless runs and replays: a
// JSON list of timed steps, each {"frame": 130, "type": "down", "x": 0.5, "y": 0.3}, where
// frame counts from the first frame of the run (1), type is "down", "move" or "up", and x
// and y are fractions of the screen's width and height from its lower-left corner (an "up"
// needs none: the finger lifts where it is). Planned onto the engine's scripted input.
//
// A "down" or "move" may name its point by what is there instead: {"frame": 200, "type":
// "down", "at": "ore:0"}. Such a step is planned one frame ahead, when the point is looked
// up by its name (a resolver of the caller's), so the script follows what moves and survives
// a change of layout.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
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
    std::string at;                  // the point's name instead of a position (empty: none)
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
    static constexpr size_t kMaxNameLength = 64;

    // The screen point, in pixels, of what a name names at this moment; none when nothing is there.
    using PointResolver = std::function<std::optional<Engine::Vector2>(std::string_view name)>;

    // Throws TouchScriptError for text that is not such a list.
    static TouchScript Parse(std::string_view text);

    const std::vector<TouchStep>& Steps() const { return _steps; }
    // Plans every step with a position on `input`, `firstFrame` being the script's frame 1,
    // in pixels of a screen of that size.
    void PlanOn(Engine::ScriptedInput& input, int64_t firstFrame, Engine::Vector2 screenSize) const;
    // Plans the named steps of engine frame `frame` (called before it runs), their points
    // looked up now. Returns the names nothing answered to; those steps are left out.
    std::vector<std::string> PlanNamedSteps(Engine::ScriptedInput& input, int64_t firstFrame, int64_t frame,
                                            const PointResolver& resolve) const;
    bool HasNamedSteps() const { return _namedSteps > 0; }

private:
    std::vector<TouchStep> _steps;
    size_t _namedSteps = 0;
};

}  // namespace KovrenGame
