/*
 * Throws out items when the target dies: each starts at scale zero, hops to a landing point while
 * growing, and is removed with the others after a shared wait. One sequence drives both the motion
 * and the removal, so whatever stops it also decides what becomes of the items. Landing points are
 * chosen while the sequence is built, not when each hop begins.
 */
#include "game/combat/SliceTargetItemSpawner.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"
#include "game/combat/Player.h"
#include "game/core/Singleton.h"
#include "game/state/Level.h"

namespace KovrenGame {

using KovrenCore::Singleton;

void SliceTargetItemSpawner::OnTargetKilled() {
    if (stunOnSpawn)
        if (auto player = Singleton::Get<Player>()) player->StunPlayer(stunValue, stunDuration);

    _spawnSequence.Kill();
    _spawnSequence = Engine::Tweens::Sequence();
    _spawnedObjectList.clear();

    auto level = Singleton::Get<KovrenEssential::Level>();
    Engine::Transform* parent = level ? &level->GetTransform() : nullptr;
    const Engine::Vector3 start = PositionOf(spawnStartRoot);
    for (const auto& blueprint : spawnableObjectTemplates) {
        if (!blueprint) continue;
        Engine::GameObject& item = Engine::Instantiate(blueprint, start, Engine::IdentityRotation(), parent);
        item.GetTransform().SetLocalScale(Engine::Vec3::Zero);
        _spawnedObjectList.emplace_back(item);
        // Append queues this hop after the previous item's, and Join runs the growth alongside it.
        // Three items at 0.5 s each have all landed after 1.5 s.
        _spawnSequence.Append(Engine::Tweens::DOJump(item.GetTransform(), NextEndPoint(), kJumpPower, kJumpCount, spawnDurationPerObject));
        _spawnSequence.Join(Engine::Tweens::DOScale(item.GetTransform(), 1.0f, spawnDurationPerObject).SetEase(Engine::Ease::OutBack));
    }
    // Counted from the last landing, so earlier items stay longer on the ground.
    _spawnSequence.AppendInterval(kItemLifetime);
    _spawnSequence.OnComplete([self = Engine::Ref<SliceTargetItemSpawner>(this)] {
        if (!self) return;
        for (auto& item : self->_spawnedObjectList)
            if (item) Engine::Destroy(item.Get());
    });
}

void SliceTargetItemSpawner::OnDisable() {
    SliceTargetHealthChecker::OnDisable();
    // Completed rather than killed, because the removal of the items hangs on the sequence's end.
    _spawnSequence.Complete();
}

Engine::Vector3 SliceTargetItemSpawner::NextEndPoint() {
    if (useRandomSpawn) {
        const Engine::Vector3 p = Engine::Random::InsideUnitSphere();
        // Dropping y keeps the landing at the end root's height. With radius 2, the point (0.5,
        // 0.8, -0.2) gives an offset of (1, 0, -0.4).
        return PositionOf(spawnEndRoot) + Engine::Vector3(p.x * randomSpawnRadius, 0, p.z * randomSpawnRadius);
    }
    // The positions are taken in turn; with none, the items land on the end root.
    const int count = static_cast<int>(possibleSpawnPositionsList.size());
    if (count == 0) return PositionOf(spawnEndRoot);
    const size_t index = Engine::Mathf::WrapIndex(_spawnIndex, static_cast<size_t>(count));
    // The index is stored already wrapped, so it stays between 1 and count. With three positions,
    // a stored 3 wraps to 0 and leaves 1.
    _spawnIndex = static_cast<int>(index) + 1;
    return PositionOf(possibleSpawnPositionsList[index]);
}

// A missing root stands at the spawner's own position.
Engine::Vector3 SliceTargetItemSpawner::PositionOf(const Engine::Ref<Engine::Transform>& root) const {
    return root ? root->Position() : GetTransform().Position();
}

}  // namespace KovrenGame
