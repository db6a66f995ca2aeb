#pragma once
// The runner world's content: the track's palette, the sector manager with the three
// sector lists, the sector templates (their chunk groups and doors), and the road.
#include <vector>

#include "engine/core/Prefab.h"
#include "game/core/ManagerBase.h"

namespace Engine {
class Material;
class Transform;
}  // namespace Engine

namespace KovrenGame {
class InfiniteMainTarget;
class RoadLooper;
class SectorBase;
}  // namespace KovrenGame

namespace KovrenContent {

struct SectorRecord;

// A material slot drawn clear: the first slot of the renderers whose second slot carries a
// colour set at run time (door bodies, road sides), so only that colour shows.
inline constexpr const char* kClearSlotMaterial = "Track_ClearSlot";

// Registers every palette material as "Track_<name>" and the clear slot.
void RegisterRunnerContent();
Engine::Material& TrackMaterial(const std::string& name);

Engine::Prefab<KovrenCore::ManagerBase> SectorManagerPrefab();
// The template of each sector of the three lists, in list order.
const std::vector<Engine::Prefab<KovrenGame::SectorBase>>& TutorialSectorPrefabs();
const std::vector<Engine::Prefab<KovrenGame::SectorBase>>& RegularSectorPrefabs();
const std::vector<Engine::Prefab<KovrenGame::SectorBase>>& RandomSectorPrefabs();

// The road and its looper, built into the scene being built.
KovrenGame::RoadLooper& BuildRoad();

// The runner with the player on it (its steering, its colliders), built into the scene
// being built.
KovrenGame::InfiniteMainTarget& BuildRunner();

}  // namespace KovrenContent
