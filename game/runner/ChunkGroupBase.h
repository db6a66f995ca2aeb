#pragma once
// ChunkGroupBase: one cluster of targets on the track. Its targets stand scaled to zero from
// the moment the group is created until it is built; building pops them in one after
// another, each growing to full size over 0.2 s with a slight overshoot.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class BoxCollider;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class ChunkDataBase;
class ChunkTarget;

class ChunkGroupBase : public Engine::Behaviour {
public:
    // Design time.
    float chunkZSize = 10;  // the group's length along the track
    Engine::Ref<Engine::BoxCollider> boxCollider;
    std::vector<Engine::Ref<ChunkTarget>> chunkTargetList;  // in pop-in order

    // The record the chunk spawner made the group from, and the one given to Build.
    ChunkDataBase* ChunkData = nullptr;
    ChunkDataBase* Data = nullptr;

    // `endCollider` moves the trigger volume's centre to the group's far end; the profile
    // level is not used.
    virtual void Build(ChunkDataBase* data, bool endCollider, int profileLevel);
    virtual void Build();
    // The seconds between one target's pop-in and the next.
    virtual float ScaleDelayPerTarget() const { return 0.05f; }

    void Awake() override;
    void OnDisable() override;

protected:
    virtual void PlayScaleAnim();
    void Scale(Engine::Transform& target, float delay);

    Engine::Tween _scaleTween;
};

}  // namespace KovrenGame
