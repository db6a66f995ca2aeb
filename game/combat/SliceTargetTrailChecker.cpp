/*
 * Starts a repeating upright check at most once; with `manuelSet` hits and the death are ignored
 * and only a direct StartCheck begins it.
 */
#include "game/combat/SliceTargetTrailChecker.h"

#include "engine/core/Transform.h"

namespace KovrenGame {

void SliceTargetTrailChecker::StartCheck() {
    if (_isStarted) return;
    _isStarted = true;
    InvokeRepeating("TrailCheck", kCheckInterval, kCheckInterval, [self = Engine::Ref<SliceTargetTrailChecker>(this)] {
        if (self) self->Check();
    });
}

void SliceTargetTrailChecker::Check() {
    if (!target) return;
    // Between unit vectors a dot product of 0.9 allows a tilt of about 26 degrees.
    target->SetActive(glm::dot(GetTransform().Up(), Engine::Vec3::Up) >= kUprightDot);
}

void SliceTargetTrailChecker::OnSwordHit() {
    if (startOnHit && !manuelSet) StartCheck();
}

void SliceTargetTrailChecker::OnTargetKilled() {
    if (startOnDeath && !manuelSet) StartCheck();
}

}  // namespace KovrenGame
