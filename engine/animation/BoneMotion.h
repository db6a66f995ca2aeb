#pragma once
// BoneMotion: a procedural sway of one bone (the arm of the hand). The bone's angle about
// `axis` follows a drive (an idle sine of `amplitude` degrees at `frequency` Hz, plus a
// lean of `lagPerSpeed` degrees per unit/s of sideways motion of the bone's parent) through
// a damped spring. `speed` is the muscle simulation speed: it scales the spring's time,
// so a large value makes the bone follow its drive at once. The sway is applied on top of
// whatever pose the bone has in LateUpdate, and taken off again when disabled.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

class BoneMotion : public Behaviour {
public:
    // The bone moved (its own transform when unset).
    Transform* Target() const;
    void SetTarget(Transform* target);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float Amplitude() const { return _amplitude; }
    void SetAmplitude(float degrees) { _amplitude = degrees; }
    float Frequency() const { return _frequency; }
    void SetFrequency(float hertz) { _frequency = hertz; }
    float LagPerSpeed() const { return _lagPerSpeed; }
    void SetLagPerSpeed(float degreesPerUnitPerSecond) { _lagPerSpeed = degreesPerUnitPerSecond; }
    // Local axis of the sway (normalised when set).
    const Vector3& Axis() const { return _axis; }
    void SetAxis(const Vector3& axis);
    float Stiffness() const { return _stiffness; }
    void SetStiffness(float perSecondSquared) { _stiffness = perSecondSquared; }
    float Damping() const { return _damping; }
    void SetDamping(float perSecond) { _damping = perSecond; }

    // The sway angle applied now, in degrees.
    float CurrentAngle() const { return _angle; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void RemoveApplied();

    Ref<Transform> _target;
    Vector3 _axis{0, 0, 1};
    float _speed = 1.0f;
    float _amplitude = 4.0f;
    float _frequency = 0.8f;
    float _lagPerSpeed = 2.0f;
    float _stiffness = 120.0f;
    float _damping = 14.0f;

    float _angle = 0;
    float _angularVelocity = 0;
    double _phase = 0;
    Ref<Transform> _appliedTo;
    Quaternion _applied{1, 0, 0, 0};
    Quaternion _leftRotation{1, 0, 0, 0};  // the bone's rotation as the sway left it
    Vector3 _lastParentPosition{0, 0, 0};
    bool _hasLastPosition = false;
};

}  // namespace Engine
