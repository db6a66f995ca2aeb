/*
 * Scales a target's stats to the sector level, takes sword hits and pays the reward on death.
 * Start runs Build, which works out the stats; a trigger then leads through OnSwordHit to one of
 * the two damage methods, and to Kill once health reaches 0. _currentHealth is what hits reduce,
 * while _tempHealth stays fixed as the base of a boss's percentage damage.
 */
#include "game/combat/SliceTargetBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/FloatingNumbers.h"
#include "engine/util/MathUtil.h"
#include "game/analytics/PublisherEvents.h"
#include "game/analytics/PublisherExtension.h"
#include "game/combat/Player.h"
#include "game/combat/Slicer.h"
#include "game/combat/SwordBase.h"
#include "game/core/KovrenObjectHelper.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/feedback/PlayFx.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/ScoreManager.h"

namespace KovrenGame {

using KovrenCore::ReactiveMessageHelper;
using KovrenCore::Singleton;

namespace {

int Nearest(double value) { return Engine::Mathf::RoundToInt(value); }

// How much the hardness takes off a growth ratio: its per-level value times the hardness,
// at most its maximum.
float Softening(const char* perLevelKey, float perLevel, const char* maxKey, float max, int hardness) {
    // With 0.01 per level and a maximum of 0.07, hardness 5 gives 0.05, and hardness 10 gives 0.1,
    // cut to 0.07.
    const float amount = PublisherExtension::GetRemoteFloat(perLevelKey, perLevel) * static_cast<float>(hardness);
    return Engine::Mathf::Clamp(amount, 0.0f, PublisherExtension::GetRemoteFloat(maxKey, max));
}

// A ratio above its softening loses it; one at or below it stays as it is.
float Softened(float ratio, float amount) { return ratio > amount ? std::max(ratio - amount, 0.0f) : ratio; }

}  // namespace

void SliceTargetBase::Start() { Build(); }

// SetStatsEconomy adds to the stat fields in place, so each further Build grows them again.
// Listeners that adjust base stats belong on the first event, those that read the results on the
// second.
void SliceTargetBase::Build() {
    onBeforeBuiltEvent.Invoke();
    SetStatsEconomy();
    _isBuilt = true;
    onBuiltEvent.Invoke();
}

// Without save data the level and hardness are 0, so the ratios add nothing unless a fake sector
// level is set.
void SliceTargetBase::SetStatsEconomy() {
    auto gameManager = Singleton::Get<KovrenEssential::GameManager>();
    const KovrenEssential::CoreSaveData* core = gameManager && gameManager->HasCoreSaveData() ? &gameManager->CoreSaveData() : nullptr;
    const int hardness = core ? core->HardnessLevel : 0;
    // Bonus sectors do not count: sector 12 with 2 bonus sectors gives level 10.
    int level = core ? core->SectorLevel - core->BonusSectorLevel : 0;
    if (auto sectors = Singleton::Get<SectorManager>(); sectors && sectors->FakeSectorLevel() > 0) level = sectors->FakeSectorLevel();

    // Works on copies, so the ratios set at design time keep their values.
    float rH = hardnessRatio, rS = strRatio, rR = rewardRatio;
    if (PublisherExtension::GetRemoteBool(EnableHardnessKey, true) && !ignoreRemoteHardness) {
        rH = Softened(rH, Softening(HealthHardnessPerLevelKey, 0.01f, HealthHardnessMaxKey, 0.07f, hardness));
        rS = Softened(rS, Softening(StrHardnessPerLevelKey, 0.0075f, StrHardnessMaxKey, 0.075f, hardness));
        rR = Softened(rR, Softening(RewardHardnessPerLevelKey, 0.01f, RewardHardnessMaxKey, 0.075f, hardness));
    }
    const double l = level;
    // Growth is linear in the level and rounded to whole points. Strength 20 with ratio 0.1 at
    // level 10 gains 20 and becomes 40.
    strength += Nearest(rS * l * strength);
    health += static_cast<float>(Nearest(rH * l * health));
    damage += Nearest(damageRatio * l * damage);
    rewardValue += Nearest(rR * l * rewardValue);
    endurance += Nearest(endRatio * l * endurance);

    // Applies to the values already grown, so the two gains compound: 40 with a multiplier of 0.5
    // becomes 60.
    strength += Nearest(static_cast<double>(additionalMultiplier) * strength);
    rewardValue += Nearest(static_cast<double>(additionalMultiplier) * rewardValue);
    health += static_cast<float>(Nearest(static_cast<double>(health) * additionalMultiplier));

    // Above 150, health is capped at 150 and the percentage base is 100, provided maxHealthValue
    // is above 150 too. Otherwise health is kept and only the base is held to 100: health 120
    // gives 120 and 100.
    if (maxHealthValue > 150 && health > 150) {
        health = _currentHealth = 150;
        _tempHealth = 100;
    } else {
        _currentHealth = health;
        _tempHealth = std::min(health, 100.0f);
    }
    if (core && core->IsPlayingRandomLevels && !ignoreRandomOneShot) health = _tempHealth = _currentHealth = 10;

    // The limits come last, after all growth. Each maximum must be 0 or more, since std::clamp
    // needs its bounds in order.
    if (enableMaxMoney) rewardValue = std::clamp(rewardValue, 0, maxMoneyValue);
    if (enableMaxStr) strength = std::clamp(strength, 0, maxStrValue);
    if (enableMaxHealth) health = std::clamp(health, 0.0f, static_cast<float>(maxHealthValue));
}

// Only an object registered as a Slicer counts as a hit. The sword itself comes from the player
// and may be null, which OnSwordHit accepts.
void SliceTargetBase::OnTriggerEnter(Engine::Collider& other) {
    Slicer* slicer = nullptr;
    if (!KovrenCore::KovrenObjectHelper::TryToGetObj<Slicer>(other.GetGameObject().GetInstanceID(), slicer)) return;
    auto player = Singleton::Get<Player>();
    OnSwordHit(player ? player->MeltedSword() : nullptr, false);
}

void SliceTargetBase::OnSwordHit(SwordBase* sword, bool takeNoDamage) {
    if (useImpactEffect) {
        ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetHitREvent(Engine::Ref<SliceTargetBase>(this)));
        ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetObstacleHitREvent{});
    }
    // The impact events above go out even for a dead target or an empty hand; stun, damage and
    // death need both a living target and a sword.
    if (_isKilled || !sword) return;
    const float power = sword->Power();
    // An invulnerable sword cuts a solid target like a soft one, without a stun. With
    // ignoreStunOnOneShot, a hit that would kill, such as power 10 against health 8, does not stun
    // either.
    if (isSolid && !sword->IsInvulnerable()) {
        const bool oneShot = ignoreStunOnOneShot && _currentHealth <= power;
        if (!isBoss && !oneShot)
            if (auto player = Singleton::Get<Player>()) player->StunPlayer(stunPower, stunDuration);
        // A boss takes its percentage damage whatever takeNoDamage says.
        if (isBoss) {
            if (auto runner = Singleton::Get<InfiniteMainTarget>()) runner->StopMove();
            TakePercentageDamage(*sword);
        } else if (takeDamageWhileSolid && !takeNoDamage) {
            TakePowerDamage(power);
        }
    } else if (isBoss) {
        TakePercentageDamage(*sword);
    } else if (!takeNoDamage) {
        TakePowerDamage(power);
    }
    if (!isBoss) ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetHitREvent(Engine::Ref<SliceTargetBase>(this)));
    onSwordHitEvent.Invoke();
    // Tested after onSwordHitEvent, so listeners hear of the hit before the death.
    if (_currentHealth <= 0) Kill();
}

void SliceTargetBase::TakePowerDamage(float power) { _currentHealth = std::max(0.0f, _currentHealth - power); }

void SliceTargetBase::TakePercentageDamage(const SwordBase& sword) {
    float powerLevel = 0;
    if (auto it = sword.SwordPartsDict.find(SwordPartsType::Power); it != sword.SwordPartsDict.end() && it->second)
        powerLevel = static_cast<float>(it->second->PartLevel());
    // With a base of 100, a percentValue of 10 and a power part of level 3, each hit costs 13. The
    // base does not shrink, so later hits cost the same; without a power part the level counts as
    // 0.
    _currentHealth = std::max(0.0f, _currentHealth - (_tempHealth / 100 * percentValue + powerLevel));
    PlayFx::SoftHit(false);
}

void SliceTargetBase::Kill() {
    if (_isKilled) return;
    // Set before anything is published, so a hit caused by a listener cannot pay the reward twice.
    _isKilled = true;
    ReactiveMessageHelper::Publish(KovrenCore::OnSliceTargetDeathREvent(Engine::Ref<SliceTargetBase>(this)));
    if (rewardValue > 0) Pay(rewardValue, false);
    auto scores = Singleton::Get<KovrenEssential::ScoreManager>();
    if (scores && scores->IsDoubleIncomeActive()) Pay(rewardValue, true);
    onKilledEvent.Invoke();
    // Comes last because the listeners get a reference to this target and Pay reads its position.
    Engine::Destroy(&GetGameObject());
}

// The bonus number is shifted a little so that it does not cover the ordinary one. The text
// appears even without a score manager.
void SliceTargetBase::Pay(int reward, bool bonus) {
    const Engine::Vector3 at = GetTransform().Position() + (bonus ? Engine::Vector3(-0.1f, 0.1f, 0) : Engine::Vector3(0, 0, 0));
    if (showRewardText) {
        using Style = Engine::FloatingNumberStyle;
        const Style style =
            useVerticalRewardText ? (bonus ? Style::VerticalCutBonus : Style::VerticalCut) : (bonus ? Style::MoneyBonus : Style::Money);
        Engine::FloatingNumbers::Show(static_cast<float>(reward), at, style);
    }
    auto scores = Singleton::Get<KovrenEssential::ScoreManager>();
    if (!scores) return;
    scores->IncreaseScore(static_cast<float>(reward));
    // Read after the increase, so the transaction reports the balance with this reward included.
    const float money = scores->GameScore() ? scores->GameScore()->Value() : 0;
    PublisherEvents::KovrenTransactionEvent("Money", static_cast<double>(reward), static_cast<double>(money),
                                            bonus ? "Slice Bonus" : "Slice", true);
}

// Replaces the base stats. A Build that follows grows them from here and derives the current
// health.
void SliceTargetBase::SetStatus(const std::string& name, int hp, int dmg, int str, int end, int rwd, float takeDamagePercent) {
    bossName = name;
    strength = str;
    rewardValue = rwd;
    damage = dmg;
    endurance = end;
    health = static_cast<float>(hp);
    _tempHealth = static_cast<float>(hp);
    percentValue = takeDamagePercent;
}

}  // namespace KovrenGame
