#pragma once
// SliceTargetParticlePlayer: effects played at its target's hits (every hit, or the first
// only) and at its death.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class SliceTargetParticlePlayer : public SliceTargetHealthChecker {
public:
    // Design time.
    bool playOnDeath = false;
    bool playOnHit = false;
    bool playOnFirstHitOnly = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleList;

    void OnSwordHit() override;
    void OnTargetKilled() override;

private:
    void PlayAll();

    bool _isHit = false;
};

}  // namespace KovrenGame
