/*
 * Counts contacts on a pick-up and pays out its value once the count is reached. OnTriggerEnter
 * filters for the collecting collider, RegisterHit decides between a plain hit and the final one,
 * and Collect pays by type. The same computed value picks the material on waking and sets the
 * payout. After paying, Collect spawns the effect, announces the pick-up and destroys the object.
 */
#include "game/runner/CollectableBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/util/MathUtil.h"
#include "game/analytics/PublisherEvents.h"
#include "game/combat/Player.h"
#include "game/combat/RigidMaterialSetter.h"
#include "game/combat/SwordBase.h"
#include "game/core/FloatVariable.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/runner.h"
#include "game/runner/CoinSpawner.h"
#include "game/state/ScoreManager.h"

namespace KovrenGame {

int CollectableBase::GivenValue() const {
    // The rate is a fraction added on top: a value of 10 at 0.2 gives 12.
    return Engine::Mathf::RoundToInt(static_cast<double>(value) * increaseRatePerLevel + static_cast<double>(value));
}

void CollectableBase::Awake() {
    if (materialSetter) {
        const auto& materials = materialSetter->TargetMaterialList();
        if (!materials.empty()) {
            // A negative value (set by a caller) still picks a material.
            materialSetter->SetSpecificMaterial(materials[Engine::Mathf::WrapIndex(GivenValue(), materials.size())].Get());
        }
    }
    if (spawnOnStart) Engine::Instantiate(spawnOnStart, spawnRoot ? spawnRoot.Get() : &GetTransform());
}

void CollectableBase::OnTriggerEnter(Engine::Collider& other) {
    if (!other.GetGameObject().GetComponent<CollectableTrigger>()) return;
    RegisterHit();
}

void CollectableBase::RegisterHit() {
    if (_isCollected) return;
    ++_hitCount;
    // With a count of 3, two contacts raise onHitEvent and the third raises onDeathEvent. The
    // final contact neither stuns nor raises onHitEvent, and a count of 1 or less collects at
    // once.
    if (_hitCount >= hitCountToDeath) {
        // Listeners run before the payout, while IsCollected is still false.
        onDeathEvent.Invoke();
        Collect();
        return;
    }
    if (stunOnHit) {
        if (auto player = KovrenCore::Singleton::Get<Player>()) player->StunPlayer(stunValue, stunDuration);
    }
    onHitEvent.Invoke();
}

void CollectableBase::Collect() {
    if (_isCollected) return;
    // Set before paying, since the object is destroyed only at the end and must not pay twice.
    _isCollected = true;
    const int given = GivenValue();
    switch (collectableType) {
        case CollectableTypes::Ore:
            KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnOreCollectedREvent(given));
            break;
        case CollectableTypes::Durability:
            if (auto player = KovrenCore::Singleton::Get<Player>())
                if (SwordBase* sword = player->MeltedSword()) sword->IncreaseDurability(given);
            break;
        case CollectableTypes::Money: {
            // At most five coins fly: a value of 3 gives 3 coins of 1, and 20 gives 5 coins of 4.
            if (CoinSpawner* spawner = CoinSpawner::Instance())
                spawner->SpawnCoins(GetTransform().Position(), std::min(given, 5), given > 5 ? given / 5 : 1, true, true, false);
            auto scoreManager = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>();
            // The coins have not landed yet, so this score does not include their money.
            const double score = scoreManager && scoreManager->GameScore() ? scoreManager->GameScore()->Value() : 0.0;
            PublisherEvents::KovrenTransactionEvent("Money", static_cast<double>(given), score, "Collect", false);
            break;
        }
    }
    if (particleTemplate) {
        // The effect goes under the pick-up's parent, so destroying the pick-up does not take it
        // along.
        Engine::Transform* parent = GetTransform().Parent();
        Engine::Instantiate(particleTemplate, GetTransform().Position() + particleOffset, Engine::IdentityRotation(), parent);
    }
    // Published before the destroy call, so subscribers receive a reference to an object not yet
    // marked for removal.
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnCollectableCollected(Engine::Ref<CollectableBase>(this)));
    Engine::Destroy(GetGameObject());
}

}  // namespace KovrenGame
