/*
 * Plays the effects on hits and at death; `_isHit` is set by the first hit that plays, so
 * `playOnFirstHitOnly` silences later hits but not the death.
 */
#include "game/combat/SliceTargetParticlePlayer.h"

namespace KovrenGame {

void SliceTargetParticlePlayer::OnSwordHit() {
    if (playOnHit && !(playOnFirstHitOnly && _isHit)) {
        PlayAll();
        _isHit = true;
    }
}

void SliceTargetParticlePlayer::OnTargetKilled() {
    if (playOnDeath) PlayAll();
}

void SliceTargetParticlePlayer::PlayAll() {
    for (const auto& effect : particleList)
        if (effect) effect->Play();
}

}  // namespace KovrenGame
