/*
 * Keeps a rigid body's velocity and pose and advances them once per physics step. Forces and
 * torques are not applied when called: they are divided by mass or inertia and summed into four
 * pending vectors, two of instant changes and two of rates, which Integrate folds into the
 * velocities and then clears. MovePosition and MoveRotation likewise leave a target behind a flag
 * for Integrate to consume, while SetPosition and SetRotation write the transform at once. Being
 * enabled or disabled registers the body with PhysicsWorld or removes it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// A non-finite input would spread through the body's pose into the broadphase and every
// query; it is reported and dropped instead, the body going on as it was.
bool Rigidbody::Accept(bool finite, const char* what) const {
    if (finite) return true;
    LogError(std::string("Rigidbody on '") + GetGameObject().Name() + "': " + what + " is not a finite number; ignored.");
    return false;
}

// Setting the same value returns early, so forces already queued survive it. A real change drops
// them, while the stored velocity is kept and is used again once the body is dynamic.
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    ClearPending();
    if (!kinematic) _sleeping = false;
    // Its colliders turn dynamic or kinematic at the next step or query.
    if (_index >= 0)
        if (auto* world = Runtime::Current().FindService<PhysicsWorld>()) world->MarkBodyChanged(*this);
}

// The floor keeps the mass positive, since AddForce divides by it.
void Rigidbody::SetMass(float mass) {
    if (Accept(std::isfinite(mass), "the mass")) _mass = std::max(mass, 1e-7f);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Accept(Finite(velocity), "the velocity")) return;
    _velocity = velocity;
    _sleeping = false;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!Accept(Finite(angularVelocity), "the angular velocity")) return;
    _angularVelocity = angularVelocity;
    _sleeping = false;
}

// An explicit tensor wins; otherwise it is worked out on each call from the current mass, scale
// and collider. A box of world size (1, 2, 3) and mass 12 gives (4+9, 1+9, 1+4) = (13, 10, 5).
Vector3 Rigidbody::InertiaTensor() const {
    if (_inertiaSet) return _inertia;
    const Vector3 scale = glm::abs(GetTransform().LossyScale());
    if (const auto* box = GetComponent<BoxCollider>()) {
        const Vector3 s = box->Size() * scale;
        return _mass / 12.0f * Vector3(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y);
    }
    if (const auto* sphere = GetComponent<SphereCollider>()) {
        // The largest axis sets the radius: radius 0.5 under scale (1, 2, 1) becomes 1, so mass 5
        // gives 0.4 * 5 * 1 = 2 on each axis.
        const float r = sphere->Radius() * std::max({scale.x, scale.y, scale.z});
        return Vector3(0.4f * _mass * r * r);
    }
    return Vector3(_mass / 6.0f);  // a unit cube
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
    if (!Accept(Finite(inertia), "the inertia tensor")) return;
    // Each axis stays above zero because ApplyInverseInertia divides by it.
    _inertia = glm::max(inertia, Vector3(1e-7f));
    _inertiaSet = true;
}

Vector3 Rigidbody::WorldCenterOfMass() const { return GetTransform().Position(); }
Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
void Rigidbody::SetPosition(const Vector3& position) { GetTransform().SetPosition(position); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }
void Rigidbody::SetRotation(const Quaternion& rotation) { GetTransform().SetRotation(rotation); }

// Only the latest target before the step counts. Kinematic bodies accept it too, unlike forces.
void Rigidbody::MovePosition(const Vector3& position) {
    if (!Accept(Finite(position), "the position to move to")) return;
    _movePosition = position;
    _hasMovePosition = true;
    _sleeping = false;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!Accept(Finite(Vector3(rotation.x, rotation.y, rotation.z)) && std::isfinite(rotation.w), "the rotation to move to")) return;
    _moveRotation = glm::normalize(rotation);
    _hasMoveRotation = true;
    _sleeping = false;
}

// The mass is divided out here, so a later SetMass does not alter what is already queued. With
// mass 2 and a step of 0.02, a Force of 10 adds 5 * 0.02 = 0.1 to the velocity, an Impulse of 10
// adds 5. The kinematic test comes first, so such a body ignores even bad input without logging.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_isKinematic || !Accept(Finite(force), "the force")) return;
    switch (mode) {
        case ForceMode::Force:
            _pendingAcceleration += force / _mass;
            break;
        case ForceMode::Acceleration:
            _pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            _pendingVelocity += force / _mass;
            break;
        case ForceMode::VelocityChange:
            _pendingVelocity += force;
            break;
    }
    _sleeping = false;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(GetTransform().TransformDirection(force), mode); }

// The tensor is diagonal only in the body's own frame, so the torque is turned into that frame,
// divided axis by axis and turned back to world axes.
Vector3 Rigidbody::ApplyInverseInertia(const Vector3& torque) const {
    const Quaternion rotation = Rotation();
    const Vector3 local = glm::inverse(rotation) * torque;
    return rotation * (local / InertiaTensor());
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (_isKinematic || !Accept(Finite(torque), "the torque")) return;
    switch (mode) {
        case ForceMode::Force:
            _pendingAngularAcceleration += ApplyInverseInertia(torque);
            break;
        case ForceMode::Acceleration:
            _pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _pendingAngularVelocity += ApplyInverseInertia(torque);
            break;
        case ForceMode::VelocityChange:
            _pendingAngularVelocity += torque;
            break;
    }
    _sleeping = false;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(GetTransform().TransformDirection(torque), mode); }

// Both inputs are checked before either half is queued; otherwise a bad position would still push
// the body without turning it. A force (5, 0, 0) applied one unit above the centre gives the
// torque (0, 1, 0) x (5, 0, 0) = (0, 0, -5).
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (_isKinematic || !Accept(Finite(force) && Finite(position), "the force or its position")) return;
    AddForce(force, mode);
    AddTorque(glm::cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius, float upwardsModifier,
                                  ForceMode mode) {
    // An infinite radius is let through: distance / infinity is 0, which leaves the full force at
    // any finite distance.
    const bool finite =
        std::isfinite(explosionForce) && Finite(explosionPosition) && !std::isnan(explosionRadius) && std::isfinite(upwardsModifier);
    if (_isKinematic || !Accept(finite, "the explosion")) return;
    // The nearest point of the body's own colliders (those whose attached body is this one).
    const Vector3 centre = WorldCenterOfMass();
    // Stays at the centre when no active collider belongs to this body.
    Vector3 nearest = centre;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (Collider* collider : GetGameObject().GetComponentsInChildren<Collider>()) {
        if (!collider->IsActiveAndEnabled() || collider->AttachedRigidbody() != this) continue;
        const Vector3 p = collider->ClosestPoint(explosionPosition);
        const float d = glm::length(p - explosionPosition);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = p;
        }
    }
    const Vector3 delta = nearest - explosionPosition;
    const float distance = glm::length(delta);
    if (explosionRadius > 0 && distance > explosionRadius) return;
    // At distance 4 of radius 10 the factor is 0.6. It uses the distance before the upward shift,
    // so the modifier turns the push without weakening it.
    const float falloff = explosionRadius > 0 ? 1.0f - distance / explosionRadius : 1.0f;
    // A delta of (3, 0, 0) with modifier 4 becomes (3, 4, 0), normalized below to (0.6, 0.8, 0).
    Vector3 direction = delta + Vector3(0, upwardsModifier, 0);
    const float len = glm::length(direction);
    // From inside the body (or at its centre) push away from the explosion's centre, else up.
    if (len < 1e-6f) direction = glm::length(centre - explosionPosition) > 1e-6f ? centre - explosionPosition : Vec3::Up;
    AddForceAtPosition(glm::normalize(direction) * explosionForce * falloff, nearest, mode);
}

// The spin adds angular velocity x arm: spin (0, 2, 0) at arm (3, 0, 0) adds (0, 0, -6).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return _velocity + glm::cross(_angularVelocity, worldPoint - WorldCenterOfMass());
}

void Rigidbody::Sleep() {
    _sleeping = true;
    _velocity = Vector3(0);
    _angularVelocity = Vector3(0);
    ClearPending();
}

// Move targets are not touched here; they have their own flags.
void Rigidbody::ClearPending() {
    _pendingVelocity = _pendingAcceleration = _pendingAngularVelocity = _pendingAngularAcceleration = Vector3(0);
}

// One factor per world axis, 0 where frozen, for Integrate to multiply into the velocity.
Vector3 Rigidbody::PositionMask() const {
    return {HasConstraint(_constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraint(_constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraint(_constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 Rigidbody::RotationMask() const {
    return {HasConstraint(_constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasConstraint(_constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasConstraint(_constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Velocity is updated before position, so the pose moves with this step's new velocity.
void Rigidbody::Integrate(float dt, const Vector3& gravity) {
    Transform& transform = GetTransform();
    // Moves come before the early return because kinematic bodies need them, and they bypass the
    // freeze masks below.
    if (_hasMovePosition) transform.SetPosition(_movePosition);
    if (_hasMoveRotation) transform.SetRotation(_moveRotation);
    _hasMovePosition = _hasMoveRotation = false;
    if (_isKinematic || _sleeping) {
        ClearPending();
        return;
    }
    // Gravity is added as an acceleration, so mass plays no part in it.
    _velocity += _pendingVelocity + (_pendingAcceleration + (_useGravity ? gravity : Vector3(0))) * dt;
    _angularVelocity += _pendingAngularVelocity + _pendingAngularAcceleration * dt;
    ClearPending();
    // Drag 0.5 at a step of 0.02 keeps 0.99 of the velocity. Without the floor at 0, drag 60 would
    // give -0.2 and reverse the motion.
    _velocity *= std::max(0.0f, 1.0f - _drag * dt);
    _angularVelocity *= std::max(0.0f, 1.0f - _angularDrag * dt);
    const float spin = glm::length(_angularVelocity);
    // Scales the whole vector, so the axis of the spin is kept: 14 against a limit of 7 is halved.
    if (spin > _maxAngularVelocity && spin > 0) _angularVelocity *= _maxAngularVelocity / spin;
    if (_constraints != RigidbodyConstraints::None) {
        // Masking after forces and gravity stops either from leaking into a frozen axis.
        _velocity *= PositionMask();
        _angularVelocity *= RotationMask();
    }
    if (_velocity != Vector3(0)) transform.SetPosition(transform.Position() + _velocity * dt);
    if (_angularVelocity != Vector3(0)) {
        const Quaternion rotation = transform.Rotation();
        // The scalar part comes first. Multiplying from the left treats the spin as being about
        // world axes.
        const Quaternion spinQ(0, _angularVelocity.x, _angularVelocity.y, _angularVelocity.z);
        // A first-order step, renormalized because the sum is longer than a unit quaternion. From
        // identity, spin 2 about y for 0.02 gives y = 0.02, a half angle, so a turn of about 0.04
        // radians.
        transform.SetRotation(glm::normalize(rotation + (spinQ * rotation) * (0.5f * dt)));
    }
}

void Rigidbody::OnEnable() { Runtime::Current().Service<PhysicsWorld>().Register(*this); }

// FindService may yield null, in which case there is nothing to unregister from.
void Rigidbody::OnDisable() {
    if (auto* world = Runtime::Current().FindService<PhysicsWorld>()) world->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (auto* world = Runtime::Current().FindService<PhysicsWorld>()) world->Unregister(*this);
}

}  // namespace Engine
