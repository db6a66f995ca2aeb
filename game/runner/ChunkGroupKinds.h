#pragma once
// The plain kinds of chunk group: they add nothing to the base and only tell groups apart.
#include "game/runner/ChunkGroupBase.h"

namespace KovrenGame {

class ChunkGroupDefault : public ChunkGroupBase {};
class ChunkGroupDoor : public ChunkGroupBase {};
class ChunkCollectable : public ChunkGroupBase {};

}  // namespace KovrenGame
