#pragma once
// The kinds of start upgrade; a kind's number is the index of its flag in a level's record.
#include <cstdint>

namespace KovrenGame {

enum class StartUpgradeType : int32_t { Income = 0, Armor = 1, Fire = 2, Boost = 3 };

}  // namespace KovrenGame
