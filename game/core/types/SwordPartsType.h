#pragma once
// The parts a sword is built from; also the key of the forge's slot save entries, so the
// save records and the combat and forge subsystems share it from the core.

namespace KovrenGame {

enum class SwordPartsType { Durability = 0, Power = 1, Speed = 2, Width = 3, Length = 4 };

}  // namespace KovrenGame
