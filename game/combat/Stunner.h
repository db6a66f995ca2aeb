#pragma once
// Stunner: a part that reacts to the blade: a boss's weapon or a trap. The boss tells its
// weapons which boss they belong to; the blade's contacts come with the slice targets.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace KovrenGame {

class BossTarget;

class Stunner : public Engine::Behaviour {
public:
    bool byBoss = false;
    Engine::Ref<BossTarget> bossTarget;
    float stunValue = -50;
    float stunDuration = 0.2f;
    bool closeOnHit = false;
    bool imitateSliceTarget = false;
    int health = 1;
    bool takeNoDamage = false;
    bool bossWeapon = false;

    bool ByBoss() const { return byBoss; }
    BossTarget* GetBossTarget() const;
    void SetBossTarget(BossTarget* boss);
};

}  // namespace KovrenGame
