/*
 * Runs a boss attack as one tween sequence: the zone fills, OnAttackReady fires and the strike
 * volume goes live, then the volume goes off, the zone shrinks to zero and OnAttackEnded fires.
 * With a fill of 1.5 and a strike of 0.5 seconds, ready comes at 1.5 and ended at 2. A listener
 * may start the next attack from inside OnAttackEnded, and _endingAttack marks that case.
 */
#include "game/combat/BossAttackIndicator.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace KovrenGame {

void BossAttackIndicator::EnableCollider(float fillDuration, float enableDuration) {
    // A strike still under way finishes at once (its volume goes off) before the next begins;
    // the next attack started from the last one's end only replaces it.
    if (_attackSequence.IsActive() && !_endingAttack) _attackSequence.Complete();
    // Also drops an attack that an OnAttackEnded listener started while Complete ran, so only the
    // sequence built below remains.
    _attackSequence.Kill();
    Engine::Ref<Engine::Transform> area = fillArea;
    Engine::Ref<Engine::Collider> volume = collider;
    // Growth starts from the current z scale. From 0 with a fill of 2 seconds, z is 1.5 after one
    // second and 3 at the end.
    fillTween = Engine::Tweens::Float(area ? area->LocalScale().z : 0, kFullZoneScale, fillDuration,
                                      [area](float z) {
                                          if (!area) return;
                                          Engine::Vector3 scale = area->LocalScale();
                                          scale.z = z;
                                          area->SetLocalScale(scale);
                                      })
                    .SetEase(Engine::Ease::Linear)
                    .OnComplete([this, volume] {
                        // Listeners hear of the full zone before the volume can hit anything.
                        OnAttackReady.Invoke();
                        if (volume) volume->SetEnabled(true);
                    });
    enableDurationTween = Engine::Tweens::DelayedCall(
        enableDuration,
        [area, volume] {
            if (volume) volume->SetEnabled(false);
            if (!area) return;
            Engine::Vector3 scale = area->LocalScale();
            scale.z = 0;
            area->SetLocalScale(scale);
        },
        false);
    _attackSequence = Engine::Tweens::Sequence()
                          .Append(fillTween)
                          .Append(enableDurationTween)
                          .OnComplete([this] {
                              // Lets EnableCollider, when called by a listener, skip completing
                              // the sequence that is already finishing.
                              _endingAttack = true;
                              OnAttackEnded.Invoke();
                              _endingAttack = false;
                          })
                          .SetTarget(*this);
}

void BossAttackIndicator::OnDisable() {
    _attackSequence.Kill();
    fillTween.Kill();
    enableDurationTween.Kill();
}

}  // namespace KovrenGame
