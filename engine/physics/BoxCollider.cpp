/*
 * Builds the world-space box by scaling the local centre before rotating it, and halving the
 * scaled size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/Shapes.h"

namespace Engine {

void BoxCollider::BuildShape(const PhysicsDetail::Pose& pose, PhysicsDetail::WorldShape& out) const {
    out = PhysicsDetail::WorldShape::Box(pose.position + pose.rotation * (pose.scale * _center), pose.rotation, 0.5f * _size * pose.scale);
}

}  // namespace Engine
