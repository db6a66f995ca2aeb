#pragma once
// The hand's four stances; the hand's animator has one layer named after each.
namespace KovrenGame {

enum class SwingTypes { Default = 0, Quick = 1, Penetrating = 2, Boomerang = 3 };

}  // namespace KovrenGame
