#pragma once
// Builders of a sector template's objects from its record: the chunk groups laid out one
// after another along the track, each target where its group's layout puts it, and the door.
#include "engine/core/Prefab.h"

namespace KovrenGame {
class SectorBase;
}

namespace KovrenContent {

struct SectorRecord;

Engine::Prefab<KovrenGame::SectorBase> MakeSectorPrefab(const SectorRecord& record);

}  // namespace KovrenContent
