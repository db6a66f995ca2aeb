#pragma once
// BossTarget: the boss of a boss sector. It shows the body and takes the stats of the player's
// saved boss level, starts the battle when the player comes near, strikes on a fixed rhythm
// (2 s of warning, 0.2 s of strike) and, at its death, raises and saves the boss level.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "game/combat/BossStats.h"

namespace Engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class BossAttackIndicator;
class BossBase;

class BossTarget : public Engine::Behaviour {
public:
    static constexpr float kFillSeconds = 2.0f;
    static constexpr float kStrikeSeconds = 0.2f;
    static constexpr float kPollSeconds = 0.01f;

    // Design time.
    float nearbyDistance = 20;
    Engine::Event<> onPlayerNearbyEvent;
    int attackMinDelay = 2;
    int attackMaxDelay = 4;
    const BossStatsData* bossStatsData = nullptr;
    std::vector<Engine::Ref<BossBase>> bossList;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleList;
    std::string idleAnimKey = "Idle";
    std::vector<std::string> attackAnimKeyList;
    std::string takeDamageAnimKey = "TakeDamage";
    // Where the player is; the battle starts when it is within nearbyDistance along z.
    Engine::Ref<Engine::Transform> playerTransform;

    float CachedMaxHealth = 0;
    const std::string& BossName() const { return _bossName; }
    int BossLevel() const { return _bossLevel; }
    Engine::Animator* BossAnimator() const { return _bossAnimator.Get(); }
    BossAttackIndicator* AttackIndicator() const { return _attackIndicator.Get(); }
    bool IsBattleStarted() const { return _isPlayerNearby; }
    const BossStats& Stats() const { return _stats; }
    // The nearest whole number to the boss's reference health.
    int GetBossMaxHealth() const;
    // The share of the reference health that `currentHealth` is: 0 when the reference is 0 or
    // less, so a health bar never reads a NaN.
    static float HealthShare(float currentHealth, float referenceHealth);
    // The hit a percentage boss takes: percent of the reference health plus the power level.
    static float PercentageDamage(float referenceHealth, float percent, int powerLevel);

    // Shows the body of the saved boss level and returns its stats (the slice target scales them).
    const BossStats& ChooseBodyAndStats();
    void IsPlayerNearby();
    void OnBossBattleStarted();
    void OnDeath();

    void Awake() override;
    void OnDisable() override;

private:
    void StartAttack();
    void RandomAttackAnimation();

    Engine::Subscription _takeDamage;
    Engine::Ref<Engine::Animator> _bossAnimator;
    Engine::Ref<BossAttackIndicator> _attackIndicator;
    BossStats _stats = BossStats::Fallback();
    std::string _bossName;
    int _bossLevel = 0;
    bool _isPlayerNearby = false;
    bool _isDead = false;
};

}  // namespace KovrenGame
