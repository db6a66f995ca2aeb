/*
 * Sorts a blade contact into one of several reactions and counts the wear of the part.
 * OnTriggerEnter lets through only colliders registered as a Slicer and hands over to
 * OnBladeContact, which can also be called directly. After the reaction, WearOut lowers `health`
 * if `closeOnHit` is set, and at 0 sets `_isDisabled`, which stops later contacts at the door.
 */
#include "game/combat/Stunner.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/BossTarget.h"
#include "game/combat/Player.h"
#include "game/combat/Slicer.h"
#include "game/combat/SwordBase.h"
#include "game/core/KovrenObjectHelper.h"
#include "game/core/Singleton.h"
#include "game/feedback/PlayFx.h"

namespace KovrenGame {

BossTarget* Stunner::GetBossTarget() const { return bossTarget.Get(); }
void Stunner::SetBossTarget(BossTarget* boss) { bossTarget = boss; }

void Stunner::OnTriggerEnter(Engine::Collider& other) {
    Slicer* slicer = nullptr;
    if (!KovrenCore::KovrenObjectHelper::TryToGetObj<Slicer>(other.GetGameObject().GetInstanceID(), slicer)) return;
    OnBladeContact();
}

void Stunner::OnBladeContact() {
    if (_isDisabled) return;
    auto player = KovrenCore::Singleton::Get<Player>();
    SwordBase* sword = player ? player->MeltedSword() : nullptr;
    if (imitateSliceTarget) {
        if (!byBoss) {
            if (SliceTargetBase* target = SliceTarget()) target->OnSwordHit(sword, takeNoDamage);
            WearOut();
            return;
        }
        // A boss part that is not `bossWeapon` harms neither sword nor player; the contact only
        // counts as wear.
        if (bossWeapon) {
            PlayFx::HardHit(false);
            const BossTarget* boss = bossTarget.Get();
            const SliceTargetBase* bossBody = boss ? boss->SliceTarget() : nullptr;
            if (sword) {
                // Without a boss body the sword still wears, by the default strength, but shows no
                // hit particle.
                sword->DecreaseDurability(static_cast<float>(bossBody ? bossBody->Strength() : kDefaultBossStrength));
                if (bossBody) sword->PlayHitParticle(bossBody->GetTransform().Position(), bossBody->GetTransform().Parent());
            }
        }
    } else if (player) {
        player->StunPlayer(stunValue, stunDuration);
    }
    WearOut();
}

void Stunner::WearOut() {
    if (!closeOnHit) return;
    health -= 1;
    if (health > 0) return;
    if (animator) animator->SetTrigger(closeAnimKey);
    // Set before the event goes out, so listeners already find the part disabled.
    _isDisabled = true;
    onClosedEvent.Invoke();
}

}  // namespace KovrenGame
