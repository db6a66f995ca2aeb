#pragma once
// ChunkDataBase: a row of chunk-group templates the chunk spawner lays out one after another,
// with an optional pause between groups.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace KovrenGame {

class ChunkGroupBase;

class ChunkDataBase : public Engine::Object {
public:
    std::vector<Engine::Prefab<ChunkGroupBase>> chunkGroupList;
    float delayBetweenGroups = 0;  // seconds
};

}  // namespace KovrenGame
