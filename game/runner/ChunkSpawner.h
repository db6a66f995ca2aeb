#pragma once
// ChunkSpawner: lays the groups of one chunk data record out in a row along the track, each
// at the far end of the one before, with the record's pause between them, and marks the last
// group so a chunk detector reaching it can ask for more. The sectors of this game build from
// their own group lists; the spawner is the framework's general form of the same job.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Transform;
}

namespace KovrenGame {

class ChunkDataBase;
class ChunkDetector;
class ChunkGroupBase;

class ChunkSpawner : public Engine::Behaviour {
public:
    std::vector<ChunkDataBase*> chunkDataList;
    Engine::Ref<ChunkDetector> chunkDetector;
    Engine::Ref<Engine::Transform> spawnTransform;
    float spawnDistance = 10;

    void SpawnChunks(ChunkDataBase* data, Engine::Transform* parent);
    // The record's position in chunkDataList, or -1.
    int GetChunkIndex(const ChunkDataBase* data) const;
    const std::vector<Engine::Ref<ChunkGroupBase>>& SpawnedList() const { return _spawnedList; }

private:
    Engine::Routine SpawnRoutine(ChunkDataBase* data, Engine::Ref<Engine::Transform> parent);

    int _chunkIndex = 0;
    std::vector<Engine::Ref<ChunkGroupBase>> _spawnedList;
    Engine::RoutineHandle _spawnRoutine;
};

}  // namespace KovrenGame
