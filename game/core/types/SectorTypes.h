#pragma once
// The kinds of sector on the track. Carried by the sector-door records, so it lives in the
// core where every subsystem may include it.

namespace KovrenGame {

enum class SectorTypes { Level = 0, Bonus = 1, Boss = 2 };

}  // namespace KovrenGame
