#pragma once
// OreSpawner: places new ores on the forge table, at a random point of a disc around
// itself one unit up, or at a given point.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace KovrenGame {

class OreBase;

class OreSpawner : public Engine::Behaviour {
public:
    // Design time.
    Engine::Ref<Engine::Transform> spawnRoot;  // parent of new ores
    float spawnSize = 4;                       // radius of the drop area

    // Built with the level and placed (an ore made over a free slot drops into it).
    OreBase& SpawnOre(const Engine::Prefab<OreBase>& oreTemplate, int level);
    OreBase& SpawnOre(const Engine::Prefab<OreBase>& oreTemplate, int level, const Engine::Vector3& position);
};

}  // namespace KovrenGame
