#pragma once
// The kinds of sector on the track.

namespace KovrenGame {

enum class SectorTypes { Level = 0, Bonus = 1, Boss = 2 };

}  // namespace KovrenGame
