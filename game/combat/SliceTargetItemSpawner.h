#pragma once
// SliceTargetItemSpawner: the items that burst out of a target when it dies. Each template
// is copied at the start point under the level object, scaled from nothing, and jumps to
// its end point (a random point around the end root, or the next of the spawn positions in
// turn), one after another. Fifteen seconds after the last has landed, the items still
// there are removed; disabling the spawner removes them at once.
//
// The spawner reads its points only at the target's death, so it may live outside the
// target (with its target set at design time) and keep its items for their full time.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class SliceTargetItemSpawner : public SliceTargetHealthChecker {
public:
    static constexpr float kJumpPower = 2;
    static constexpr int kJumpCount = 2;
    static constexpr float kItemLifetime = 15;

    // Design time.
    std::vector<Engine::Prefab<Engine::GameObject>> spawnableObjectTemplates;
    Engine::Ref<Engine::Transform> spawnStartRoot;
    Engine::Ref<Engine::Transform> spawnEndRoot;
    float spawnDurationPerObject = 0.2f;
    bool useRandomSpawn = false;
    bool stunOnSpawn = false;
    std::vector<Engine::Ref<Engine::Transform>> possibleSpawnPositionsList;
    float randomSpawnRadius = 1;
    float stunValue = -50;
    float stunDuration = 0.4f;

    const std::vector<Engine::Ref<Engine::GameObject>>& SpawnedObjects() const { return _spawnedObjectList; }

    void OnTargetKilled() override;
    void OnDisable() override;

private:
    Engine::Vector3 NextEndPoint();
    Engine::Vector3 PositionOf(const Engine::Ref<Engine::Transform>& root) const;

    int _spawnIndex = 0;
    Engine::Sequence _spawnSequence;
    std::vector<Engine::Ref<Engine::GameObject>> _spawnedObjectList;
};

}  // namespace KovrenGame
