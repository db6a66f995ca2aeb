#pragma once
// Stunner: a part that reacts to the blade, dressing a slice target: a boss's weapon (its
// strike wears the held sword by the boss's strength), a trap that stuns the player, or a
// stand-in that passes the blade's hit on to its slice target. One that wears out closes
// after its hits and reacts no more.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace Engine {
class Animator;
class Collider;
}  // namespace Engine

namespace KovrenGame {

class BossTarget;

class Stunner : public SliceTargetComponentBase {
public:
    bool byBoss = false;
    Engine::Ref<BossTarget> bossTarget;
    float stunValue = -50;
    float stunDuration = 0.2f;
    Engine::Ref<Engine::Animator> animator;
    bool closeOnHit = false;
    bool imitateSliceTarget = false;
    std::string closeAnimKey = "Close";
    int health = 1;
    Engine::Event<> onClosedEvent;
    bool takeNoDamage = false;
    bool bossWeapon = false;

    bool ByBoss() const { return byBoss; }
    BossTarget* GetBossTarget() const;
    void SetBossTarget(BossTarget* boss);
    bool IsDisabled() const { return _isDisabled; }

    // What the sword wears on a boss weapon without a boss (or a boss without a slice target).
    static constexpr int kDefaultBossStrength = 10;

    // The blade touched it.
    void OnBladeContact();
    // Reacts to colliders registered as the blade (Slicer).
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void WearOut();

    bool _isDisabled = false;
};

}  // namespace KovrenGame
