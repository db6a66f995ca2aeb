/*
 * Builds a row of chunk groups from a data record inside a coroutine, so the row can pause between
 * groups. A running length places each group, and the finished groups collect in the spawned list.
 */
#include "game/runner/ChunkSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"
#include "game/runner/ChunkDataBase.h"
#include "game/runner/ChunkGroupBase.h"
#include "game/runner/ChunkSpawnTrigger.h"
#include "game/state/LevelMono.h"

namespace KovrenGame {

void ChunkSpawner::SpawnChunks(ChunkDataBase* data, Engine::Transform* parent) {
    _spawnedList.clear();
    if (!data) return;
    // The routine reads the record through a plain pointer after its pauses, so the record must
    // outlive the row.
    _spawnRoutine = StartCoroutine(SpawnRoutine(data, Engine::Ref<Engine::Transform>(parent)));
}

int ChunkSpawner::GetChunkIndex(const ChunkDataBase* data) const {
    for (size_t i = 0; i < chunkDataList.size(); ++i)
        if (chunkDataList[i] == data) return static_cast<int>(i);
    return -1;
}

Engine::Routine ChunkSpawner::SpawnRoutine(ChunkDataBase* data, Engine::Ref<Engine::Transform> parent) {
    float total = 0;
    const size_t count = data->chunkGroupList.size();
    for (size_t i = 0; i < count; ++i) {
        const auto& prefab = data->chunkGroupList[i];
        // An empty slot adds no length and causes no pause.
        if (!prefab) continue;
        ChunkGroupBase& group = Engine::Instantiate(prefab, parent.Get());
        Engine::Transform& transform = group.GetTransform();
        transform.SetLocalPosition({0, 0, total});
        transform.SetLocalRotation(Engine::IdentityRotation());
        transform.SetLocalScale(Engine::Vec3::One);
        group.ChunkData = data;
        // A pause between groups also moves each group's trigger to its far end.
        group.Build(data, data->delayBetweenGroups > 0, 0);
        // Lengths of 10 and 15 put the first three groups at 0, 10 and 25.
        total += group.chunkZSize;
        // The local offset is set under the given parent first; only then does the group move
        // under the level.
        if (auto level = KovrenCore::Singleton::Get<KovrenEssential::LevelMono>()) transform.SetParent(&level->GetTransform(), true);
        _spawnedList.emplace_back(&group);
        if (i + 1 < count && data->delayBetweenGroups > 0) co_await Engine::WaitForSeconds(data->delayBetweenGroups);
        if (i + 1 == count) group.GetGameObject().AddComponent<ChunkSpawnTrigger>();
    }
}

}  // namespace KovrenGame
