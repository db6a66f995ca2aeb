#pragma once
// TouchEventArgs: one relayed touch step, its screen position in pixels and its time in
// seconds. A new record is made for every step.
#include "engine/core/MathTypes.h"

namespace KovrenGame {

class TouchEventArgs {
public:
    TouchEventArgs() = default;
    TouchEventArgs(Engine::Vector2 position, float time) : _position(position), _time(time) {}

    Engine::Vector2 Position() const { return _position; }
    float Time() const { return _time; }

private:
    Engine::Vector2 _position{0, 0};
    float _time = 0;
};

}  // namespace KovrenGame
