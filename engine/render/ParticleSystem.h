#pragma once
// ParticleSystem: an emitter with main, emission and shape modules and a simple
// simulation the web renderer draws as billboards: positions, velocities, colours, sizes and
// ages in one array that grows only when more particles are alive at once than ever before
// (capped by main.maxParticles), so steady play never allocates.
//
// Play/Stop/Pause/Clear act on every particle system below this one too unless told not to.
// Stop stops emitting; the particles alive live out their lifetime. A system that does not
// loop stops emitting after `duration` and stops playing when its last particle has died.
// The system steps in its Update with the scaled frame time times main.simulationSpeed.
//
// main.stopAction says what happens once a system that played has stopped: nothing, its
// object is deactivated, or its object is destroyed, so one-shot effects clean up after
// themselves. It waits for the active particle systems below it too (their particles would
// go with the object), and runs once per play.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/util/Random.h"

namespace Engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { Cone, Sphere, Point };
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    // Scales startSpeed (the "start speed multiplier" effects adjust at run time).
    float startSpeedMultiplier = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    int burstCount = 0;          // emitted at the start of each cycle
};

// Cone: from a disc of `radius` in the local xy plane, spreading up to `angle` degrees
// around local +z. Sphere: from inside a ball of `radius`, outwards. Point: from the
// origin along +z.
struct ParticleShapeModule {
    ParticleShapeType shape = ParticleShapeType::Cone;
    float angle = 25.0f;
    float radius = 1.0f;
};

struct Particle {
    Vector3 position{0, 0, 0};  // in the simulation space
    Vector3 velocity{0, 0, 0};
    Color color = Color::White();
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    ParticleSystem();

    ParticleMainModule& Main() { return _main; }
    const ParticleMainModule& Main() const { return _main; }
    ParticleEmissionModule& Emission() { return _emission; }
    ParticleShapeModule& Shape() { return _shape; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    bool IsEmitting() const { return IsPlaying() && _emittingPhase; }
    bool IsStopped() const { return !_playing && !_paused && ParticleCount() == 0; }
    // True while playing or while particles are alive (with children unless told not to).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float PlaybackTime() const { return _cycleTime; }

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> Particles() const { return _particles; }

    // Advances the simulation by `seconds` of system time (Update does this each frame).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class DrawListBuilder;

    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& fn);
    void Spawn();
    void EnsureCapacity(size_t wanted);
    // Runs the stop action once this system and every one below it are done.
    void CheckStopAction();
    static bool AnyAliveBelow(const Transform& parent);

    ParticleMainModule _main;
    ParticleEmissionModule _emission;
    ParticleShapeModule _shape;
    std::vector<Particle> _particles;
    Random _random;
    float _cycleTime = 0;
    float _delayLeft = 0;
    float _emitCarry = 0;
    bool _playing = false;
    bool _paused = false;
    bool _emittingPhase = false;
    bool _burstDue = false;
    bool _stopActionDue = false;  // played since the stop action last ran
    int _drawListSlot = -1;       // place in the draw list's particle list, -1 when not listed
};

}  // namespace Engine
