#pragma once
// Rigidbody: puts its object (and the colliders on it and below it) under physics.
// Dynamic bodies integrate gravity, forces and drag once per physics step and are pushed
// out of solid colliders; kinematic ones move only when told (MovePosition, the transform)
// but still count as a rigidbody for triggers. Inputs that are not finite numbers (a NaN
// force, an infinite mass) are logged as errors and ignored.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Engine {

enum class ForceMode {
    Force = 0,           // newtons over the step: dv = F / m * dt
    Impulse = 1,         // at once: dv = F / m
    VelocityChange = 2,  // at once, mass ignored: dv = F
    Acceleration = 5,    // over the step, mass ignored: dv = F * dt
};

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody final : public Component {
public:
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    float Mass() const { return _mass; }
    void SetMass(float mass);  // clamped to at least 1e-7
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag < 0 ? 0 : drag; }
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints) { _constraints = constraints; }

    const Vector3& Velocity() const { return _velocity; }
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    const Vector3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Diagonal inertia in the body's local frame: from the first collider on the object
    // (solid box or sphere of this mass) unless set.
    Vector3 InertiaTensor() const;
    void SetInertiaTensor(const Vector3& inertia);
    void ResetInertiaTensor() { _inertiaSet = false; }
    // The body's transform position (its centre of mass here).
    Vector3 WorldCenterOfMass() const;

    // Reading and teleporting the transform's world pose.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    // Moves to the target at the next physics step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Forces act at the next physics step; kinematic bodies ignore them.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce(Vector3(x, y, z), mode); }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // An explosion modelled as a sphere: the force falls off linearly from the centre to
    // `explosionRadius` (measured to the nearest point of the body's colliders) and is
    // nothing beyond it; radius 0 applies the full force at any distance. The direction
    // runs from the centre to that point, raised by `upwardsModifier` as if the explosion
    // sat that much lower. The force acts at that point, so it may spin the body.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // A sleeping body does not integrate until woken (forces, velocity and moves wake it).
    void Sleep();
    void WakeUp() { _sleeping = false; }
    bool IsSleeping() const { return _sleeping; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    // One physics step of velocity and pose; writes the transform.
    void Integrate(float dt, const Vector3& gravity);
    // False (and logged) for an input that is not finite.
    bool Accept(bool finite, const char* what) const;
    void ClearPending();
    Vector3 PositionMask() const;
    Vector3 RotationMask() const;
    // World angular velocity change from a world torque through the inverse inertia.
    Vector3 ApplyInverseInertia(const Vector3& torque) const;

    int _index = -1;  // index in the physics world while registered
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _sleeping = false;
    bool _inertiaSet = false;
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vector3 _velocity{0, 0, 0};
    Vector3 _angularVelocity{0, 0, 0};
    Vector3 _inertia{1, 1, 1};
    Vector3 _movePosition{0, 0, 0};
    Quaternion _moveRotation{1, 0, 0, 0};
    // Pending until the next step: changes applied at once, and rates applied over dt.
    Vector3 _pendingVelocity{0, 0, 0};
    Vector3 _pendingAcceleration{0, 0, 0};
    Vector3 _pendingAngularVelocity{0, 0, 0};
    Vector3 _pendingAngularAcceleration{0, 0, 0};
};

}  // namespace Engine
