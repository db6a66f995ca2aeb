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
#include "game/combat/Stunner.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/feedback/PlayFx.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenGame {
namespace {
constexpr const char* kPollKey = "BossTarget.IsPlayerNearby";
}

int BossTarget::GetBossMaxHealth() const { return Engine::Mathf::RoundToInt(CachedMaxHealth); }

float BossTarget::HealthShare(float currentHealth, float referenceHealth) {
    if (!(referenceHealth > 0) || !std::isfinite(currentHealth)) return 0;
    return std::clamp(currentHealth / referenceHealth, 0.0f, 1.0f);
}

float BossTarget::PercentageDamage(float referenceHealth, float percent, int powerLevel) {
    return referenceHealth / 100 * percent + static_cast<float>(powerLevel);
}

void BossTarget::Awake() {
    InvokeRepeating(kPollKey, kPollSeconds, kPollSeconds, [this] { IsPlayerNearby(); });
    _takeDamage = KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::BossTakeDamage>().Subscribe([this](const auto&) {
        if (_bossAnimator) _bossAnimator->SetTrigger(takeDamageAnimKey);
    });
}

const BossStats& BossTarget::ChooseBodyAndStats() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    _bossLevel = gameManager && gameManager->HasCoreSaveData() ? gameManager->CoreSaveData().BossLevel : 0;
    for (const auto& body : bossList)
        if (body) body->GetGameObject().SetActive(false);
    if (const auto index = BossBodyIndex(_bossLevel, bossList.size()); index && bossList[*index]) {
        BossBase& body = *bossList[*index];
        body.GetGameObject().SetActive(true);
        _bossAnimator = body.animator;
        _attackIndicator = body.bossAttackIndicator;
        if (_attackIndicator && _attackIndicator->stunner) _attackIndicator->stunner->SetBossTarget(this);
        if (body.bossSword) body.bossSword->SetBossTarget(this);
    }
    _stats = bossStatsData ? bossStatsData->StatsFor(_bossLevel) : BossStats::Fallback();
    _bossName = _stats.BossName();
    CachedMaxHealth = static_cast<float>(_stats.Health());
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnBossSpawnedREvent(Engine::Ref<BossTarget>(this)));
    return _stats;
}

void BossTarget::IsPlayerNearby() {
    if (_isPlayerNearby || !playerTransform) return;
    if (GetTransform().Position().z - playerTransform->Position().z > nearbyDistance) return;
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
    _isDead = true;
    if (_attackIndicator) {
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
        particle->GetTransform().SetParent(GetTransform().Parent(), true);
        particle->Play();
    }
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnBossDeathREvent(Engine::Ref<BossTarget>(this)));
}

void BossTarget::OnDisable() {
    CancelInvoke(kPollKey);
    _takeDamage.Dispose();
    if (_attackIndicator) {
        _attackIndicator->OnAttackEnded.RemoveOwner(this);
        _attackIndicator->OnAttackReady.RemoveOwner(this);
        _attackIndicator->AttackSequence().Kill();
    }
}

}  // namespace KovrenGame
