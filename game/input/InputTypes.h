#pragma once
// The small enums of touch input: when a steering component steps and becomes initialised,
// and the directions a swipe can take.

namespace KovrenGame {

// Normal steps in the per-frame update, Fixed in the physics step; Late and Empty never steer.
enum class UpdateType { Normal = 0, Fixed = 1, Late = 2, Empty = 3 };

// When a steering component becomes initialised; Manual waits for Init().
enum class InitType { OnAwake = 0, OnEnable = 1, OnStart = 2, Manual = 3 };

enum class SwipeType { Left = 0, Right = 1, Up = 2, Down = 3 };

}  // namespace KovrenGame
