#pragma once
// Stunner: a part that reacts to the blade: a boss's weapon or a trap. The boss tells its
// weapons which boss they belong to; the blade's contacts come with the slice targets.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class Collider;
}  // namespace Engine

namespace KovrenGame {

class BossTarget;

class Stunner : public Engine::Behaviour {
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

    // What the sword wears on a boss weapon without a boss to ask.
    static constexpr int kDefaultBossStrength = 10;

    // The blade touched it: a boss weapon wears the held sword by the boss's strength, any
    // other stunner stuns the player; one that wears out closes after its hits.
    void OnBladeContact();
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void WearOut();

    bool _isDisabled = false;
};

}  // namespace KovrenGame
