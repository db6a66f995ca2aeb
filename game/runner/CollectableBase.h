#pragma once
// CollectableBase: a pick-up on the track. Enough contacts of the blade's collecting collider
// collect it: money flies to the counter as coins, durability mends the held sword, an ore goes
// to the forge. Contacts before that may stun the player.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/feedback/SfxTypes.h"

namespace Engine {
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class RigidMaterialSetter;

enum class CollectableTypes { Money = 0, Durability = 1, Ore = 2 };

// The tag on the collider that collects pick-ups.
class CollectableTrigger : public Engine::Behaviour {};

class CollectableBase : public Engine::Behaviour {
public:
    // Design time.
    CollectableTypes collectableType = CollectableTypes::Money;
    Engine::Prefab<Engine::ParticleSystem> particleTemplate;
    Engine::Ref<RigidMaterialSetter> materialSetter;
    Engine::Vector3 particleOffset{0, 0, 0};
    int value = 1;
    float increaseRatePerLevel = 0;
    int hitCountToDeath = 1;
    bool changePitch = false;
    SfxTypes collectAudio = SfxTypes::None;
    bool stunOnHit = false;
    float stunValue = -20;
    float stunDuration = 0.2f;
    Engine::Event<> onHitEvent;
    Engine::Event<> onDeathEvent;
    Engine::Prefab<Engine::Transform> spawnOnStart;
    Engine::Ref<Engine::Transform> spawnRoot;
    bool CanBeCollected = true;

    CollectableTypes CollectableType() const { return collectableType; }
    int Value() const { return value; }
    float IncreaseRatePerLevel() const { return increaseRatePerLevel; }
    bool ChangePitch() const { return changePitch; }
    SfxTypes CollectAudio() const { return collectAudio; }
    bool IsCollected() const { return _isCollected; }
    int HitCount() const { return _hitCount; }

    void SetValue(int newValue) { value = newValue; }
    // What the pick-up gives: nearest(value × (1 + rate)).
    int GivenValue() const;

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    // One contact of the collecting collider.
    void RegisterHit();

private:
    void Collect();

    int _hitCount = 0;
    bool _isCollected = false;
};

}  // namespace KovrenGame
