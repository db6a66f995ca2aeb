#pragma once
// One-shot bursts: a handful of particles thrown at once out of a small sphere, falling under
// gravity in the world (sparks, confetti, shards, the merge puff). Each effect states only
// its look; the shape of a burst is written once here.
#include "engine/core/MathTypes.h"
#include "engine/render/ParticleSystem.h"

namespace KovrenContent::Art {

struct BurstLook {
    float duration = 0.2f;  // how long the system counts as playing
    float lifetime = 0.5f;
    float speed = 3;
    float size = 0.1f;
    Engine::Color color = Engine::Color::White();
    float gravity = 1;
    int count = 20;         // particles of the one burst
    int maxParticles = 60;  // at least `count`; more lets a replay overlap the last burst
    float radius = 0.1f;    // of the sphere they leave from
    bool playOnAwake = true;
    Engine::ParticleStopAction stopAction = Engine::ParticleStopAction::None;
};

// Sets `system` up as a burst of `look`; returns it.
Engine::ParticleSystem& ConfigureBurst(Engine::ParticleSystem& system, const BurstLook& look);

}  // namespace KovrenContent::Art
