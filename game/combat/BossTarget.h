#pragma once
// BossTarget: the boss of a boss sector, dressing the boss's slice target. Before the target
// scales its stats it shows the body and hands over the stats of the player's saved boss
// level; after the scaling it puts the table's values back (the current health keeps the
// scaled value). It starts the battle when the player comes near, strikes on a fixed rhythm
// (2 s of warning, 0.2 s of strike) and, at its death, lets the runner go on and raises and
// saves the boss level.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "game/combat/BossStats.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace Engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class BossAttackIndicator;
class BossBase;

struct BossAnimationPair {
    std::string animationClip;
    std::string conditionName;
};

class BossTarget : public SliceTargetComponentBase {
public:
    static constexpr float kFillSeconds = 2.0f;
    static constexpr float kStrikeSeconds = 0.2f;
    static constexpr float kPollSeconds = 0.01f;

    // Design time.
    float nearbyDistance = 20;
    Engine::Event<> onPlayerNearbyEvent;
    int attackMinDelay = 2;  // stored with the boss; nothing reads them
    int attackMaxDelay = 4;
    const BossStatsData* bossStatsData = nullptr;
    std::vector<Engine::Ref<BossBase>> bossList;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleList;
    std::string idleAnimKey = "Idle";
    std::vector<std::string> attackAnimKeyList;
    std::vector<BossAnimationPair> attackAnimationList;  // stored with the boss; nothing reads it
    std::string takeDamageAnimKey = "TakeDamage";
    // Where the player is (the held player's object when not set); the battle starts when it
    // is within nearbyDistance along z.
    Engine::Ref<Engine::Transform> playerTransform;

    float CachedMaxHealth = 0;
    const std::string& BossName() const { return _bossName; }
    int BossLevel() const { return _bossLevel; }
    Engine::Animator* BossAnimator() const { return _bossAnimator.Get(); }
    BossAttackIndicator* AttackIndicator() const { return _attackIndicator.Get(); }
    bool IsBattleStarted() const { return _isPlayerNearby; }
    // The table entry (or the fallback) the boss took at build.
    const BossStats& Stats() const { return _stats; }
    // The nearest whole number to the slice target's reference health (to CachedMaxHealth
    // without a target).
    int GetBossMaxHealth() const;
    // The nearest whole number to the slice target's current health, 0 without a target.
    int GetCurrentHealth() const;
    // The share of the reference health that `currentHealth` is: 0 when the reference is 0 or
    // less, so a health bar never reads a NaN.
    static float HealthShare(float currentHealth, float referenceHealth);
    // The hit a percentage boss takes: percent of the reference health plus the power level.
    static float PercentageDamage(float referenceHealth, float percent, int powerLevel);

    // Before the slice target scales its stats: shows the body of the saved boss level and
    // hands the target that level's stats.
    const BossStats& ChooseBodyAndStats();
    // After the scaling: the table's values back on the target, the hits reported.
    void ConfirmStats();
    void IsPlayerNearby();
    void OnBossBattleStarted();
    void OnDeath();

    void Awake() override;
    void OnDisable() override;

private:
    void ApplyStats();
    void StartAttack();
    void RandomAttackAnimation();
    float PlayerZ(bool& found) const;

    Engine::Subscription _takeDamage;
    Engine::Ref<Engine::Animator> _bossAnimator;
    Engine::Ref<BossAttackIndicator> _attackIndicator;
    Engine::Ref<SliceTargetBase> _hitSource;  // the target whose hit event carries our handler
    BossStats _stats = BossStats::Fallback();
    std::string _bossName;
    int _bossLevel = 0;
    bool _isPlayerNearby = false;
    bool _isDead = false;
};

}  // namespace KovrenGame
