#pragma once
// SliceTargetParticleModule: effects that play on a target's hits and whose start speed can
// follow its health (the share of health between two fractions of the reference health sets
// the multiplier between `minBlend` and `maxBlend`, at once or easing there step by step).
// Hits play the effects every `spawnPerHitCount` hits (or on the first only); the death can
// remove them or play them once more. They can take their colour from a renderer's
// material, keeping their own alpha.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class SliceTargetParticleModule : public SliceTargetHealthChecker {
public:
    static constexpr float kSetUpDelay = 0.2f;

    // Design time.
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleList;
    Engine::Ref<Engine::Renderer> colorCopyRenderer;
    int copyIndex = 0;
    bool destroyOnKill = false;
    bool playOnEveryHit = false;
    bool adjustSpeed = false;
    bool reverseFill = false;
    bool smooth = false;
    bool spawnOnFirstHit = false;
    bool spawnOnDeath = false;
    float smoothRate = 10;
    float minBlend = 0;
    float maxBlend = 100;
    float healthPercentMin = 0;
    float healthPercentMax = 1;
    int spawnPerHitCount = 1;

    void Start() override;
    void FixedUpdate() override;
    void OnSwordHit() override;
    void OnTargetKilled() override;

private:
    Engine::Routine SetUp();
    void Play();
    void PlayAll();
    void SetSpeed();
    void CopyColor();

    float _speedBlend = 0;
    bool _hasSpeedBlend = false;  // nothing to ease towards before the first setting
    bool _isPlayed = false;
    int _hitCount = 0;
};

}  // namespace KovrenGame
