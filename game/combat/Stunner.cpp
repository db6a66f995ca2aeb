#include "game/combat/Stunner.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/BossTarget.h"
#include "game/combat/Player.h"
#include "game/combat/SwordBase.h"
#include "game/core/Singleton.h"
#include "game/feedback/PlayFx.h"

namespace KovrenGame {

BossTarget* Stunner::GetBossTarget() const { return bossTarget.Get(); }
void Stunner::SetBossTarget(BossTarget* boss) { bossTarget = boss; }

void Stunner::OnTriggerEnter(Engine::Collider& other) {
    // The blade is the collider of the held sword.
    if (!other.GetGameObject().GetComponentInParent<SwordBase>()) return;
    OnBladeContact();
}

void Stunner::OnBladeContact() {
    if (_isDisabled) return;
    auto player = KovrenCore::Singleton::Get<Player>();
    if (imitateSliceTarget) {
        if (byBoss && bossWeapon) {
            PlayFx::HardHit(false);
            if (SwordBase* sword = player ? player->MeltedSword() : nullptr) {
                const BossTarget* boss = bossTarget.Get();
                sword->DecreaseDurability(static_cast<float>(boss ? boss->Stats().Str() : kDefaultBossStrength));
                if (boss) sword->PlayHitParticle(boss->GetTransform().Position(), boss->GetTransform().Parent());
            }
        }
        WearOut();
        return;
    }
    if (player) player->StunPlayer(stunValue, stunDuration);
    WearOut();
}

void Stunner::WearOut() {
    if (!closeOnHit) return;
    health -= 1;
    if (health > 0) return;
    if (animator) animator->SetTrigger(closeAnimKey);
    _isDisabled = true;
    onClosedEvent.Invoke();
}

}  // namespace KovrenGame
