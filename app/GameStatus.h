#pragma once
// A short text of where the game stands: scene, game state, level number, money.
#include <string>

namespace KovrenApp {

std::string GameStatusText();

}  // namespace KovrenApp
