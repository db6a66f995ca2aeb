#pragma once
// ChunkGroupPatternCut: a stretch where the hand cuts vertically. Its trigger volume runs
// from 0.5 units before the group to 1.5 units past its end. The blade entering it opens the
// cut (once), the player entering it slows the runner (every entry), the player leaving it
// closes the cut (once).
#include <vector>

#include "engine/core/Prefab.h"
#include "game/runner/ChunkGroupBase.h"
#include "game/runner/DownAreaPattern.h"

namespace KovrenGame {

class ChunkGroupPatternCut : public ChunkGroupBase {
public:
    // Layout of the cut pattern at design time; the run does not read these.
    DownAreaPattern downAreaPattern;
    Engine::Prefab<ChunkTarget> targetBlueprint;
    Engine::Prefab<ChunkTarget> obstacleBlueprint;
    Engine::Ref<Engine::Transform> spawnRoot;

    bool IsEntered() const { return _isEntered; }
    bool IsExited() const { return _isExited; }
    float ScaleDelayPerTarget() const override { return 0.01f; }

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    std::vector<Engine::Ref<ChunkTarget>> _obstacleChunkTargetList;
    bool _isEntered = false;
    bool _isExited = false;
};

}  // namespace KovrenGame
