/*
 * Starts one delayed scale tween on a hit, a death or a direct call. All three share _isStarted,
 * so the first one wins, and manuelSet leaves only the direct call.
 */
#include "game/combat/SliceTargetAutoScaler.h"

#include "engine/tween/TransformTweens.h"

namespace KovrenGame {

void SliceTargetAutoScaler::StartScale() {
    if (_isStarted) return;
    _isStarted = true;
    if (!targetTransform) return;
    _scaleTween = Engine::Tweens::DOScale(*targetTransform, targetScale, duration).SetDelay(delay).SetEase(ease);
}

void SliceTargetAutoScaler::OnSwordHit() {
    if (startOnHit && !manuelSet) StartScale();
}

void SliceTargetAutoScaler::OnTargetKilled() {
    if (startOnDeath && !manuelSet) StartScale();
}

void SliceTargetAutoScaler::OnDisable() {
    SliceTargetHealthChecker::OnDisable();
    _scaleTween.Kill();
}

}  // namespace KovrenGame
