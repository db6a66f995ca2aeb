#pragma once
// SphereCollider: a sphere around `center` (local space); the radius scales with the
// largest axis of the transform's lossy scale.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center) {
        _center = center;
        ShapeChanged();
    }
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }

    void BuildShape(const PhysicsDetail::Pose& pose, PhysicsDetail::WorldShape& out) const override;

private:
    Vector3 _center{0, 0, 0};
    float _radius = 0.5f;
};

}  // namespace Engine
