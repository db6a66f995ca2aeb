/*
 * Translates a BurstLook into particle system settings, fixing what makes it a burst: no loop, no
 * steady emission, world space and a sphere as the source.
 */
#include "content/art/ParticleArt.h"

#include <algorithm>

namespace KovrenContent::Art {

Engine::ParticleSystem& ConfigureBurst(Engine::ParticleSystem& system, const BurstLook& look) {
    auto& main = system.Main();
    main.duration = look.duration;
    main.loop = false;
    main.playOnAwake = look.playOnAwake;
    main.startLifetime = look.lifetime;
    main.startSpeed = look.speed;
    main.startSize = look.size;
    main.startColor = look.color;
    main.gravityModifier = look.gravity;
    // A count above the limit raises the limit: 80 particles with the default 60 give 80.
    main.maxParticles = std::max(look.maxParticles, look.count);
    main.simulationSpace = Engine::ParticleSimulationSpace::World;
    main.stopAction = look.stopAction;
    system.Emission().rateOverTime = 0;
    system.Emission().burstCount = look.count;
    system.Shape().shape = Engine::ParticleShapeType::Sphere;
    system.Shape().radius = look.radius;
    return system;
}

}  // namespace KovrenContent::Art
