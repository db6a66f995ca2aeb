#pragma once
// SliceTargetBase: anything the blade can cut. Its base stats are design data; at its first
// frame they grow with the player's sector level (a growth the remote hardness softens late
// in the game). Each contact with the blade is a hit: an ordinary target loses the sword's
// power in health, a boss a percentage; a hit also hands the sword the wear (strength, and
// double below the target's endurance) and the heat (damage). At zero health the target is
// killed and pays its reward. Solid targets stun the player instead of giving way.
//
// Components that hang off a target attach to its events (hit, killed, built, before built).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/feedback/SfxTypes.h"

namespace Engine {
class Transform;
}

namespace KovrenGame {

class SwordBase;

class SliceTargetBase : public Engine::Behaviour {
public:
    static constexpr const char* EnableHardnessKey = "v1_enable_hardness";
    static constexpr const char* HealthHardnessPerLevelKey = "v1_enemy_health_hardness_per_level_value";
    static constexpr const char* HealthHardnessMaxKey = "v1_enemy_health_hardness_max_value";
    static constexpr const char* StrHardnessPerLevelKey = "v1_enemy_str_hardness_per_level_value";
    static constexpr const char* StrHardnessMaxKey = "v1_enemy_str_hardness_max_value";
    static constexpr const char* RewardHardnessPerLevelKey = "v1_enemy_reward_hardness_per_level_value";
    static constexpr const char* RewardHardnessMaxKey = "v1_enemy_reward_hardness_max_value";

    // Design time.
    float health = 10;
    int strength = 1;
    int rewardValue = 1;
    bool showRewardText = true;
    bool useVerticalRewardText = false;
    int damage = 1;
    int endurance = 1;
    float hardnessRatio = 0.12f;
    float strRatio = 0.2f;
    float damageRatio = 0.1f;
    float endRatio = 0;
    float rewardRatio = 0.33f;
    bool enableMaxHealth = false;
    int maxHealthValue = 100;
    bool enableMaxStr = false;
    int maxStrValue = 50;
    bool enableMaxMoney = false;
    int maxMoneyValue = 100;
    float additionalMultiplier = 0;
    bool ignoreRemoteHardness = false;
    bool ignoreRandomOneShot = false;
    std::string bossName;
    bool isBoss = false;
    float percentValue = 5;
    bool isSolid = false;
    bool takeDamageWhileSolid = false;
    bool ignoreStunOnOneShot = false;
    float stunPower = -5;
    float stunDuration = 1;
    bool changePitch = false;
    bool useImpactEffect = false;
    Engine::Ref<Engine::Transform> meshRoot;
    SfxTypes hitSfx = SfxTypes::None;
    SfxTypes deathSfx = SfxTypes::None;
    Engine::Event<> onSwordHitEvent;
    Engine::Event<> onKilledEvent;
    Engine::Event<> onBuiltEvent;
    Engine::Event<> onBeforeBuiltEvent;

    float MaxHealth() const { return health; }
    int Strength() const { return strength; }
    int RewardValue() const { return rewardValue; }
    int Damage() const { return damage; }
    int Endurance() const { return endurance; }
    float HardnessRatio() const { return hardnessRatio; }
    bool IsBoss() const { return isBoss; }
    bool IsSolid() const { return isSolid; }
    bool ChangePitch() const { return changePitch; }
    Engine::Transform* MeshRoot() const { return meshRoot.Get(); }
    float CurrentHealth() const { return _currentHealth; }
    // The reference health for percentage damage and the depth of the cuts.
    float TempHealth() const { return _tempHealth; }
    bool IsKilled() const { return _isKilled; }
    bool IsBuilt() const { return _isBuilt; }
    Engine::Event<>& OnSwordHitEvent() { return onSwordHitEvent; }
    Engine::Event<>& OnKilledEvent() { return onKilledEvent; }
    Engine::Event<>& OnBuiltEvent() { return onBuiltEvent; }
    Engine::Event<>& OnBeforeBuiltEvent() { return onBeforeBuiltEvent; }

    // A hit by `sword` (none: only the impact is felt).
    virtual void OnSwordHit(SwordBase* sword, bool takeNoDamage);
    // Death and payout; a second call does nothing.
    virtual void Kill();
    // The boss's stats; the current health stays as it is.
    void SetStatus(const std::string& bossName, int hp, int dmg, int str, int end, int rwd, float takeDamagePercent);

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    virtual void Build();
    virtual void SetStatsEconomy();

    float _tempHealth = 0;
    float _currentHealth = 0;
    bool _isKilled = false;

private:
    void TakePowerDamage(float power);
    void TakePercentageDamage(const SwordBase& sword);
    void Pay(int reward, bool bonus);

    bool _isBuilt = false;
};

}  // namespace KovrenGame
