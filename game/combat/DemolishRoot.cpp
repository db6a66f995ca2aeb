/*
 * Breaks pieces off a target in list order, driven by the target's hit and killed events. Hits can
 * be counted (OnHit) or compared with the remaining health (RemovePartsByHealth), and one hit may
 * do both; each way ends in BreakOffFirstPart, which shortens the shared list. The number of
 * pieces at Awake is the fixed base of the health steps.
 */
#include "game/combat/DemolishRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/combat.h"
#include "game/feedback/PlayFx.h"

namespace KovrenGame {

void DemolishRoot::Awake() {
    SliceTargetHealthChecker::Awake();
    _startPartsCount = static_cast<int>(demolishParts.size());
}

void DemolishRoot::OnEnable() {
    // The target's own events replace the checker's bus records (see the header).
    if (!sliceTarget) return;
    _listenedTarget = sliceTarget;
    const Engine::Ref<DemolishRoot> self(this);
    sliceTarget->OnSwordHitEvent().Add(
        [self] {
            if (self) self->OnSwordHit();
        },
        this);
    sliceTarget->OnKilledEvent().Add(
        [self] {
            if (self) self->OnTargetKilled();
        },
        this);
}

void DemolishRoot::OnDisable() {
    // Detaches from the target joined in OnEnable, whatever sliceTarget points to now.
    if (_listenedTarget) {
        _listenedTarget->OnSwordHitEvent().RemoveOwner(this);
        _listenedTarget->OnKilledEvent().RemoveOwner(this);
    }
    _listenedTarget = {};
    _takeDamageAnimationTween.Kill();
}

void DemolishRoot::OnSwordHit() {
    if (percentHit && sliceTarget) RemovePartsByHealth(sliceTarget->CurrentHealth(), sliceTarget->TempHealth());
    if (!manuelHit) OnHit(1);
}

void DemolishRoot::OnTargetKilled() {
    if (registerOnKilled) OnHit(1);
}

void DemolishRoot::OnHit(int count) {
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < partCountPerHit; ++j) {
            // Counts up once per piece, not per hit. With ignoreHitCount 3 and one piece per hit,
            // the third hit breaks the first piece; with two per hit, the second hit does.
            _ignoreCount += 1;
            if (_ignoreCount >= ignoreHitCount && !BreakOffFirstPart()) return;
        }
}

void DemolishRoot::RemovePartsByHealth(float currentHealth, float referenceHealth) {
    if (!(referenceHealth > 0)) return;
    const float n = static_cast<float>(_startPartsCount);
    const float share = 100 * currentHealth / referenceHealth;
    // Four pieces at 70 percent health: the steps 100 and 80 lie above 70, so two pieces break;
    // the next step, 60, does not, and the loop stops.
    while (!demolishParts.empty()) {
        const float broken = n - static_cast<float>(demolishParts.size());
        if (!(100 - 100 / (n + 1) * broken > share)) return;
        if (!_playedTakeDamageAnimation) {
            _playedTakeDamageAnimation = true;
            KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::BossTakeDamage());
            _takeDamageAnimationTween.Complete();
            _takeDamageAnimationTween = Engine::Tweens::DelayedCall(kTakeDamageCooldown, [self = Engine::Ref<DemolishRoot>(this)] {
                if (self) self->_playedTakeDamageAnimation = false;
            });
        }
        if (!BreakOffFirstPart()) return;
        PlayFx::KnightHit(false);
    }
}

bool DemolishRoot::BreakOffFirstPart() {
    while (!demolishParts.empty() && !demolishParts.front()) demolishParts.erase(demolishParts.begin());
    if (demolishParts.empty()) return false;
    Engine::Rigidbody& part = *demolishParts.front();
    demolishParts.erase(demolishParts.begin());
    // Leaves the target first, so the piece no longer follows its movement, and stops being
    // kinematic, as a kinematic body would not react to the explosion force.
    part.GetTransform().SetParent(nullptr, true);
    part.SetIsKinematic(false);
    const Engine::Vector3 origin = center ? center->Position() : GetTransform().Position();
    part.AddExplosionForce(force, origin, range, upMod, Engine::ForceMode::VelocityChange);
    Engine::Destroy(&part.GetGameObject(), kPieceLifetime);
    return true;
}

}  // namespace KovrenGame
