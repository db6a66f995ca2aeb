/*
 * Builds a collider's world sphere: the signed scale moves the centre, while absolute scale sizes
 * the radius, so (1, -3, 2) triples it.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Shapes.h"

namespace Engine {

void SphereCollider::BuildShape(const PhysicsDetail::Pose& pose, PhysicsDetail::WorldShape& out) const {
    const Vector3 s = glm::abs(pose.scale);
    out = PhysicsDetail::WorldShape::Sphere(pose.position + pose.rotation * (pose.scale * _center), _radius * std::max({s.x, s.y, s.z}));
}

}  // namespace Engine
