/*
 * Hides the targets on waking and pops them in on building. The full Build stores its record and
 * places the trigger, then hands over to the parameterless one, so a subclass can replace the
 * animation without touching that setup.
 */
#include "game/runner/ChunkGroupBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TransformTweens.h"
#include "game/runner/ChunkTarget.h"

namespace KovrenGame {

void ChunkGroupBase::Awake() {
    for (auto& target : chunkTargetList)
        if (target) target->GetTransform().SetLocalScale(Engine::Vec3::Zero);
}

void ChunkGroupBase::Build(ChunkDataBase* data, bool endCollider, int) {
    Data = data;
    if (endCollider && boxCollider) {
        const Engine::Vector3 center = boxCollider->Center();
        boxCollider->SetCenter({center.x, center.y, chunkZSize});
    }
    Build();
}

void ChunkGroupBase::Build() { PlayScaleAnim(); }

void ChunkGroupBase::PlayScaleAnim() {
    // The slot index sets the delay, so an empty slot still takes its turn. With a step of 0.05,
    // index 2 starts after 0.1 s.
    const float step = ScaleDelayPerTarget();
    for (size_t i = 0; i < chunkTargetList.size(); ++i)
        if (chunkTargetList[i]) Scale(chunkTargetList[i]->GetTransform(), static_cast<float>(i) * step);
}

void ChunkGroupBase::Scale(Engine::Transform& target, float delay) {
    target.SetLocalScale(Engine::Vec3::Zero);
    _scaleTween = Engine::Tweens::DOScale(target, Engine::Vec3::One, 0.2f).SetEase(Engine::Ease::OutBack).SetDelay(delay);
}

void ChunkGroupBase::OnDisable() { _scaleTween.Kill(); }

}  // namespace KovrenGame
