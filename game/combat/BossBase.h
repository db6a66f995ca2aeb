#pragma once
// BossBase: one boss body, with its animator, its warning zone and its weapon.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
}

namespace KovrenGame {

class BossAttackIndicator;
class Stunner;

class BossBase : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<BossAttackIndicator> bossAttackIndicator;
    Engine::Ref<Stunner> bossSword;

    Engine::Animator* Animator() const { return animator.Get(); }
    BossAttackIndicator* AttackIndicator() const { return bossAttackIndicator.Get(); }
    Stunner* BossSword() const { return bossSword.Get(); }
};

}  // namespace KovrenGame
