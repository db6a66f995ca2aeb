#pragma once
// Where forge objects are on screen, by a name a touch script can use instead of fixed
// coordinates, so the script still finds them when the layout changes:
//   "ore:N"          the N-th ore the forge holds, counting from 0 in the forge's list order
//   "slot:PART"      the slot of that sword part: "slot:durability", "slot:power", "slot:speed"
//   "button:ROLE"    a forge panel button: buy, rewarded, release, melt, play
// Points are screen pixels (origin bottom-left), through the main camera for objects in the
// world. Nothing is found for a malformed name or when nothing of that name is there now.
#include <optional>
#include <string_view>

#include "engine/core/MathTypes.h"

namespace KovrenGame {

std::optional<Engine::Vector2> ForgeScreenPoint(std::string_view name);

}  // namespace KovrenGame
