#pragma once
// BossAttackIndicator: the boss's warning zone. An attack grows the zone along z for the fill
// time, then makes its strike volume live for the strike time; the boss hears when the zone is
// full (it plays an attack) and when the strike is over (it starts the next one).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class Stunner;

class BossAttackIndicator : public Engine::Behaviour {
public:
    static constexpr float kFullZoneScale = 3;

    // Design time.
    Engine::Ref<Stunner> stunner;
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Engine::Transform> fillArea;

    Engine::Event<> OnAttackEnded;
    Engine::Event<> OnAttackReady;

    const Engine::Sequence& AttackSequence() const { return _attackSequence; }

    void EnableCollider(float fillDuration, float enableDuration);
    void OnDisable() override;

private:
    Engine::Sequence _attackSequence;
    Engine::Tween fillTween;
    Engine::Tween enableDurationTween;
    bool _endingAttack = false;
};

}  // namespace KovrenGame
