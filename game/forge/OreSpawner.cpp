/*
 * Creates ores under the spawn root, with the overload without a position picking a point and
 * handing over to the other.
 */
#include "game/forge/OreSpawner.h"

#include "engine/util/Random.h"
#include "game/forge/OreBase.h"

namespace KovrenGame {

OreBase& OreSpawner::SpawnOre(const Engine::Prefab<OreBase>& oreTemplate, int level) {
    const Engine::Vector3 offset = Engine::Random::InsideUnitSphere();
    const Engine::Vector3 centre = GetTransform().Position();
    // The offset's height is dropped: around the origin with size 4, (0.5, 0.9, -0.25) gives (2,
    // 1, -1).
    return SpawnOre(oreTemplate, level, {centre.x + offset.x * spawnSize, centre.y + 1, centre.z + offset.z * spawnSize});
}

OreBase& OreSpawner::SpawnOre(const Engine::Prefab<OreBase>& oreTemplate, int level, const Engine::Vector3& position) {
    OreBase& ore = Engine::Instantiate(oreTemplate, position, Engine::IdentityRotation(), spawnRoot.Get());
    ore.ChangeOreLevel(level);
    ore.Build();
    return ore;
}

}  // namespace KovrenGame
