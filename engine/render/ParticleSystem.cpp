/*
 * Simulates particle emitters: Update advances a system by scaled frame time, and Simulate ages
 * and moves the living particles before it emits new ones through Emit and Spawn. Three flags
 * carry the state: _playing spans a whole run, _emittingPhase ends earlier when a one-shot reaches
 * its duration, and _paused freezes both without losing their place. Play arms the first burst and
 * the stop action; the latter is tried from Update once the system has run dry.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTracking.h"

namespace Engine {
namespace {

// Each system draws from its own stream, so effects never disturb the game's random numbers.
uint64_t NextSeed() {
    static uint64_t counter = 0;
    return 0x9A271C1E5ull + ++counter;
}

constexpr float kGravity = 9.81f;

}  // namespace

ParticleSystem::ParticleSystem() : _random(NextSeed()) {}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // Inactive children count too: they take the state and simulate once active.
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // Resuming leaves delay, cycle time and carry as they were; only a real start below resets
        // them.
        if (s._paused) {
            s._paused = false;
            return;
        }
        // A one-shot that is only waiting for its last particles starts over here and keeps those
        // particles.
        if (s._playing && s._emittingPhase) return;
        s._playing = true;
        s._stopActionDue = true;
        s._emittingPhase = true;
        s._cycleTime = 0;
        s._emitCarry = 0;
        s._delayLeft = s._main.startDelay;
        s._burstDue = true;
        // Reserves for the most particles alive in steady emission: rate times lifetime, or times
        // duration for a shorter one-shot. The defaults give 10 * 5 = 50, plus no burst and one
        // spare, so 51 places.
        const float window = s._main.loop ? s._main.startLifetime : std::min(s._main.startLifetime, s._main.duration);
        const float steady = s._emission.enabled ? s._emission.rateOverTime * std::max(window, 0.0f) : 0.0f;
        // Compared as floats first: a huge (or non-finite) rate must not overflow the conversion.
        const float cap = static_cast<float>(std::max(s._main.maxParticles, 0));
        const float wanted = steady > 0 ? std::min(std::ceil(steady), cap) : 0.0f;
        s.EnsureCapacity(static_cast<size_t>(wanted) + static_cast<size_t>(std::max(s._emission.burstCount, 0)) + 1);
    });
}

// Also lifts a pause, so leftover particles can age out. The stop action stays due and is left to
// a later Update.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s._playing = false;
        s._paused = false;
        s._emittingPhase = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s._particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // An idle, empty system is not marked paused; otherwise the next Play would only clear the
        // flag and not start it.
        if (s._playing || !s._particles.empty()) s._paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& s) { return s._playing || !s._particles.empty(); };
    if (!withChildren) return alive(*this);
    for (const ParticleSystem* s : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*s)) return true;
    return false;
}

void ParticleSystem::EnsureCapacity(size_t wanted) {
    const auto cap = static_cast<size_t>(std::max(_main.maxParticles, 0));
    wanted = std::min(wanted, cap);
    if (_particles.capacity() < wanted) _particles.reserve(wanted);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= _main.maxParticles) return;
    Vector3 position(0), direction(0, 0, 1);
    switch (_shape.shape) {
        case ParticleShapeType::Cone: {
            // One disc point sets both start and lean. At angle 45 the spread is 1, so a rim point
            // (1, 0) heads along (1, 0, 1) normalised, while the centre goes straight ahead. The
            // clamp keeps the tangent from blowing up near 90 degrees.
            const Vector2 disc = _random.NextInsideUnitCircle();
            position = Vector3(disc * _shape.radius, 0);
            const float spread = std::tan(glm::radians(std::clamp(_shape.angle, 0.0f, 89.0f)));
            // Points further out lean further, as in a cone of that opening angle.
            direction = glm::normalize(Vector3(disc * spread, 1.0f));
            break;
        }
        case ParticleShapeType::Sphere: {
            position = _random.NextInsideUnitSphere() * _shape.radius;
            const float len = glm::length(position);
            // At the centre, or with radius 0, the position has no direction to normalise, so a
            // random one is drawn.
            direction = len > 1e-6f ? position / len : _random.NextOnUnitSphere();
            break;
        }
        case ParticleShapeType::Point:
            break;
    }
    Particle p;
    const float speed = _main.startSpeed * _main.startSpeedMultiplier;
    if (_main.simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.color = _main.startColor;
    p.size = _main.startSize;
    p.lifetime = std::max(_main.startLifetime, 0.0f);
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (_paused || seconds <= 0) return;
    Vector3 gravity(0, -kGravity * _main.gravityModifier, 0);
    // Local particles store velocities in the object's axes, so gravity along world -y has to be
    // turned into them first.
    if (_main.simulationSpace == ParticleSimulationSpace::Local && _main.gravityModifier != 0)
        gravity = GetTransform().InverseTransformDirection(gravity);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is stepped next.
            // Removal is cheap but does not keep the order.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (_playing && _emittingPhase) {
        float step = seconds;
        // The delay eats only its share of the step: with 0.05 left and a step of 0.2, emission
        // still gets 0.15.
        if (_delayLeft > 0) {
            const float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
        }
        if (_delayLeft <= 0 && step > 0) {
            if (_burstDue) {
                // Spent even when emission is disabled, so enabling it mid-cycle brings no late
                // burst.
                _burstDue = false;
                if (_emission.enabled) Emit(_emission.burstCount);
            }
            const float duration = std::max(_main.duration, 1e-3f);
            const float inCycle = std::min(step, duration - _cycleTime);
            if (_emission.enabled && _emission.rateOverTime > 0) {
                // Fractions carry over between steps: at 10 per second and steps of 0.016 each
                // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
                _emitCarry += _emission.rateOverTime * (_main.loop ? step : std::max(inCycle, 0.0f));
                // More than the system can hold is emitted as a full system, never through an
                // int conversion that overflows.
                const float room = static_cast<float>(std::max(_main.maxParticles - ParticleCount(), 0));
                // Written negated so that NaN also lands here. The excess is dropped rather than
                // saved: with room for 3 and 5.5 due, 3 are emitted and the carry restarts at
                // zero.
                if (!(_emitCarry < room + 1)) {
                    _emitCarry = 0;
                    Emit(static_cast<int>(room));
                } else {
                    const int n = static_cast<int>(_emitCarry);
                    _emitCarry -= static_cast<float>(n);
                    Emit(n);
                }
            }
            _cycleTime += step;
            if (_cycleTime >= duration) {
                if (_main.loop) {
                    // Keeps the overshoot so cycles do not drift: 5.02 of 5 becomes 0.02. The next
                    // burst comes with the following step.
                    _cycleTime = std::fmod(_cycleTime, duration);
                    _burstDue = true;
                } else {
                    _cycleTime = duration;
                    _emittingPhase = false;
                }
            }
        }
    }
    if (_playing && !_emittingPhase && _particles.empty()) _playing = false;
}

void ParticleSystem::OnEnable() {
    if (auto* tracker = RenderTracking::Current()) tracker->Track(*this);
    // Starts only itself, since each child system has its own OnEnable. One disabled mid-play goes
    // on where it stood.
    if (_main.playOnAwake && !_playing) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* tracker = RenderTracking::Current()) tracker->Untrack(*this);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime() * _main.simulationSpeed);
    if (_stopActionDue && !_playing && _particles.empty()) CheckStopAction();
}

bool ParticleSystem::AnyAliveBelow(const Transform& parent) {
    // Walks the transforms rather than collecting the systems: this runs every frame while
    // a finished system waits for its children. Inactive children do not simulate, so they
    // would hold it for ever: they do not count.
    for (const Transform* child : parent.Children()) {
        if (!child->GetGameObject().ActiveSelf()) continue;
        const auto* system = child->GetComponent<ParticleSystem>();
        if (system && system->IsAlive(false)) return true;
        if (AnyAliveBelow(*child)) return true;
    }
    return false;
}

void ParticleSystem::CheckStopAction() {
    if (_main.stopAction == ParticleStopAction::None) {
        _stopActionDue = false;
        return;
    }
    if (AnyAliveBelow(GetTransform())) return;
    // Cleared before acting, so an object enabled again is not switched off by the same play.
    _stopActionDue = false;
    GameObject& object = GetGameObject();
    if (_main.stopAction == ParticleStopAction::Disable)
        object.SetActive(false);
    else
        Destroy(object);
}

}  // namespace Engine
