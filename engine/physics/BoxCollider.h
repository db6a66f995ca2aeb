#pragma once
// BoxCollider: a box of `size` around `center`, both in the transform's local space.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center) {
        _center = center;
        ShapeChanged();
    }
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size) {
        _size = size;
        ShapeChanged();
    }

    void BuildShape(const PhysicsDetail::Pose& pose, PhysicsDetail::WorldShape& out) const override;

private:
    Vector3 _center{0, 0, 0};
    Vector3 _size{1, 1, 1};
};

}  // namespace Engine
