/*
 * Runs the boss from callbacks. Awake ties ChooseBodyAndStats, ConfirmStats and OnDeath to the
 * slice target's before-built, built and killed events and starts a repeating distance check. Once
 * that check succeeds, StartAttack and the indicator's OnAttackEnded event keep the attacks going
 * in turn until the boss dies or is disabled. The battle uses the animator and indicator picked
 * before the build, so without a build no attack starts.
 */
#include "game/combat/BossTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/util/MathUtil.h"
#include "game/combat/BossAttackIndicator.h"
#include "game/combat/BossBase.h"
#include "game/combat/Player.h"
#include "game/combat/Stunner.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/feedback/PlayFx.h"
#include "game/runner/InfiniteMainTarget.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenGame {
namespace {
constexpr const char* kPollKey = "BossTarget.IsPlayerNearby";
}

int BossTarget::GetBossMaxHealth() const { return Engine::Mathf::RoundToInt(sliceTarget ? sliceTarget->TempHealth() : CachedMaxHealth); }

int BossTarget::GetCurrentHealth() const { return sliceTarget ? Engine::Mathf::RoundToInt(sliceTarget->CurrentHealth()) : 0; }

// The negated comparison also turns away a NaN reference. 30 of 120 gives 0.25, 150 of 120 is
// clamped to 1, and a negative health gives 0.
float BossTarget::HealthShare(float currentHealth, float referenceHealth) {
    if (!(referenceHealth > 0) || !std::isfinite(currentHealth)) return 0;
    return std::clamp(currentHealth / referenceHealth, 0.0f, 1.0f);
}

// A reference health of 200, 5 percent and power level 3 give 200 / 100 * 5 + 3 = 13.
float BossTarget::PercentageDamage(float referenceHealth, float percent, int powerLevel) {
    return referenceHealth / 100 * percent + static_cast<float>(powerLevel);
}

void BossTarget::Awake() {
    SliceTargetComponentBase::Awake();
    // OnDisable leaves the three handlers below on the slice target, so they reach the boss
    // through a handle and do nothing once it is gone.
    const Engine::Ref<BossTarget> self(this);
    if (sliceTarget) {
        sliceTarget->OnBeforeBuiltEvent().Add(
            [self] {
                if (self) self->ChooseBodyAndStats();
            },
            this);
        sliceTarget->OnBuiltEvent().Add(
            [self] {
                if (self) self->ConfirmStats();
            },
            this);
        sliceTarget->OnKilledEvent().Add(
            [self] {
                if (self) self->OnDeath();
            },
            this);
    }
    InvokeRepeating(kPollKey, kPollSeconds, kPollSeconds, [this] { IsPlayerNearby(); });
    // DemolishRoot publishes this record when lost health breaks pieces off; it comes over the
    // bus, not from the slice target.
    _takeDamage = KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::BossTakeDamage>().Subscribe([self](const auto&) {
        if (self && self->_bossAnimator) self->_bossAnimator->SetTrigger(self->takeDamageAnimKey);
    });
}

const BossStats& BossTarget::ChooseBodyAndStats() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    _bossLevel = gameManager && gameManager->HasCoreSaveData() ? gameManager->CoreSaveData().BossLevel : 0;
    // Every body is hidden first, so a rebuild at another level can't leave two showing. With
    // three bodies, level 7 shows index 7 % 3 = 1.
    for (const auto& body : bossList)
        if (body) body->GetGameObject().SetActive(false);
    if (const auto index = BossBodyIndex(_bossLevel, bossList.size()); index && bossList[*index]) {
        BossBase& body = *bossList[*index];
        body.GetGameObject().SetActive(true);
        _bossAnimator = body.animator;
        _attackIndicator = body.bossAttackIndicator;
        if (_attackIndicator && _attackIndicator->stunner) {
            _attackIndicator->stunner->SetBossTarget(this);
            _attackIndicator->stunner->SetSliceTarget(sliceTarget.Get());
        }
        if (body.bossSword) body.bossSword->SetBossTarget(this);
    }
    ApplyStats();
    // Holds the table's health only until ConfirmStats replaces it with the target's TempHealth.
    CachedMaxHealth = static_cast<float>(_stats.Health());
    return _stats;
}

// Runs before and after the scaling with the same _bossLevel, so both passes hand over the same
// entry. Without a table asset the fallback boss is used.
void BossTarget::ApplyStats() {
    _stats = bossStatsData ? bossStatsData->StatsFor(_bossLevel) : BossStats::Fallback();
    _bossName = _stats.BossName();
    // The boss has no endurance: no sword wears double on it.
    if (sliceTarget)
        sliceTarget->SetStatus(_bossName, _stats.Health(), _stats.Damage(), _stats.Str(), 0, _stats.Reward(), _stats.TakeDamagePercent());
}

void BossTarget::ConfirmStats() {
    ApplyStats();
    if (sliceTarget) {
        CachedMaxHealth = sliceTarget->TempHealth();
        // Taking our handler off before adding it keeps a target that is built again from
        // reporting each hit twice.
        sliceTarget->OnSwordHitEvent().RemoveOwner(this);
        const Engine::Ref<BossTarget> self(this);
        sliceTarget->OnSwordHitEvent().Add(
            [self] {
                if (self) KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnBossHitREvent(self));
            },
            this);
        // Kept so that OnDisable detaches from the target that got the handler, even if
        // sliceTarget has changed since.
        _hitSource = sliceTarget;
    }
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnBossSpawnedREvent(Engine::Ref<BossTarget>(this)));
}

float BossTarget::PlayerZ(bool& found) const {
    found = true;
    if (playerTransform) return playerTransform->Position().z;
    if (auto player = KovrenCore::Singleton::Get<Player>()) return player->GetTransform().Position().z;
    found = false;
    return 0;
}

// With the boss at z 100 and nearbyDistance 20, a player at 79 is 21 away and the poll goes on; at
// 80 the battle starts. If no player is found, the next poll tries again.
void BossTarget::IsPlayerNearby() {
    if (_isPlayerNearby) return;
    bool found = false;
    const float playerZ = PlayerZ(found);
    // A player already past the boss starts the battle too.
    if (!found || GetTransform().Position().z - playerZ > nearbyDistance) return;
    // Set before the listeners run, so one that calls back in here can't start the battle twice.
    _isPlayerNearby = true;
    OnBossBattleStarted();
    onPlayerNearbyEvent.Invoke();
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnBossBattleStartedREvent(Engine::Ref<BossTarget>(this)));
    CancelInvoke(kPollKey);
}

void BossTarget::OnBossBattleStarted() {
    if (_attackIndicator) {
        _attackIndicator->OnAttackEnded.RemoveOwner(this);
        _attackIndicator->OnAttackReady.RemoveOwner(this);
        _attackIndicator->OnAttackEnded.Add([this] { StartAttack(); }, this);
        _attackIndicator->OnAttackReady.Add([this] { RandomAttackAnimation(); }, this);
    }
    StartAttack();
}

void BossTarget::StartAttack() {
    // OnAttackEnded leads back here, so this guard ends the rhythm after death and keeps it from
    // starting without an animator or indicator.
    if (_isDead || !_bossAnimator || !_attackIndicator) return;
    _attackIndicator->GetGameObject().SetActive(true);
    _attackIndicator->EnableCollider(kFillSeconds, kStrikeSeconds);
}

void BossTarget::RandomAttackAnimation() {
    if (!_bossAnimator) return;
    if (const auto key = PickAttackKey(attackAnimKeyList)) _bossAnimator->SetTrigger(*key);
}

void BossTarget::OnDeath() {
    if (_isDead) return;
    // Set first, so a second killed event can't raise the saved level again.
    _isDead = true;
    if (auto runner = KovrenCore::Singleton::Get<InfiniteMainTarget>()) runner->StartMove();
    if (_attackIndicator) {
        // The strike under way finishes at once (its volume goes off) and no next one starts.
        _attackIndicator->OnAttackEnded.RemoveOwner(this);
        if (_attackIndicator->AttackSequence().IsActive()) _attackIndicator->AttackSequence().Complete();
        _attackIndicator->GetGameObject().SetActive(false);
    }
    if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>(); gameManager && gameManager->HasCoreSaveData()) {
        int& bossLevel = gameManager->CoreSaveData().BossLevel;
        if (bossLevel < INT32_MAX) bossLevel += 1;  // an edited save at the top stays there
        // The core record is saved with the live money copied in.
        gameManager->SaveCore();
    }
    PlayFx::Confetti(false);
    for (const auto& particle : particleList) {
        if (!particle) continue;
        // The effects move to the boss's parent, so hiding or removing the boss object doesn't cut
        // them off.
        particle->GetTransform().SetParent(GetTransform().Parent(), true);
        particle->Play();
    }
    // Published after the save, so a listener reading the saved level finds the raised one.
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnBossDeathREvent(Engine::Ref<BossTarget>(this)));
}

void BossTarget::OnDisable() {
    CancelInvoke(kPollKey);
    _takeDamage.Dispose();
    if (_hitSource) _hitSource->OnSwordHitEvent().RemoveOwner(this);
    if (_attackIndicator) {
        _attackIndicator->OnAttackEnded.RemoveOwner(this);
        _attackIndicator->OnAttackReady.RemoveOwner(this);
        _attackIndicator->AttackSequence().Kill();
    }
}

}  // namespace KovrenGame
