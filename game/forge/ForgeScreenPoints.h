#pragma once
// Where forge objects are on screen, by a name a touch script can use instead of fixed
// coordinates, so the script still finds them when the layout changes:
//   "ore:N"          the N-th ore the forge holds, counting from 0 in the forge's list order
//   "ore:L2", "ore:L2:1"  the first (the second...) ore of level 2 lying loose on the table
//   "slot:PART"      the slot of that sword part: "slot:durability", "slot:power", "slot:speed"
//   "button:ROLE"    a forge panel button: buy, rewarded, release, melt, play; found only
//                    while a player can press it (shown, interactable, nothing in front)
// Points are screen pixels (origin bottom-left), through the main camera for objects in the
// world; an ore's point is one where a finger touches that ore before any other. Nothing is
// found for a malformed name or when nothing of that name is there now.
#include <optional>
#include <string_view>

#include "engine/core/MathTypes.h"

namespace KovrenGame {

std::optional<Engine::Vector2> ForgeScreenPoint(std::string_view name);

}  // namespace KovrenGame
