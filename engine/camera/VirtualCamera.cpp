/*
 * Works out a pose in two stages, position from the follow target and then rotation, and writes it
 * to both the transform and _state. Both stages start from the transform's present pose, so a
 * stage without its target keeps what is there. Aim runs second because HardLookAt measures from
 * the new position.
 */
#include "engine/camera/VirtualCamera.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace Engine {
namespace {

// Flattens the forward direction so pitch and roll drop out. A target facing straight up or down
// has no heading left, and the identity rotation is used.
Quaternion YawOnly(const Quaternion& rotation) {
    Vector3 forward = rotation * Vec3::Forward;
    forward.y = 0;
    return glm::length(forward) < 1e-6f ? IdentityRotation() : LookRotation(forward, Vec3::Up);
}

}  // namespace

void VirtualCamera::OnEnable() {
    VirtualCameraBase::OnEnable();
    _state.lens = lens;
}

void VirtualCamera::UpdateCameraState(double deltaTime) {
    (void)deltaTime;  // no damping: every stage settles in the frame
    Transform& self = GetTransform();
    Vector3 position = self.Position();
    Quaternion rotation = self.Rotation();

    const Transform* follow = Follow();
    if (follow) {
        const Vector3 target = follow->Position();
        if (body == BodyMode::HardLockToTarget) {
            position = target;
        } else if (body == BodyMode::Transposer) {
            // For a target at (5, 0, 0) turned 180 degrees about Y and the default offset (0, 0,
            // -10), WorldSpace gives (5, 0, -10) and the other two modes give (5, 0, 10).
            switch (transposer.bindingMode) {
                case BindingMode::WorldSpace:
                    position = target + transposer.followOffset;
                    break;
                case BindingMode::LockToTarget:
                    position = target + follow->Rotation() * transposer.followOffset;
                    break;
                case BindingMode::LockToTargetWithWorldUp:
                    position = target + YawOnly(follow->Rotation()) * transposer.followOffset;
                    break;
            }
        }
    }

    if (aim == AimMode::HardLookAt) {
        if (const Transform* lookAt = LookAt()) {
            const Vector3 towards = lookAt->Position() - position;
            // A target at the camera's own position gives no direction to look in, so the rotation
            // stays.
            if (glm::length(towards) > 1e-5f) rotation = LookRotation(towards, worldUp);
        }
    } else if (aim == AimMode::SameAsFollowTarget && follow) {
        rotation = follow->Rotation();
    }

    self.SetPositionAndRotation(position, rotation);
    _state.position = position;
    _state.rotation = glm::normalize(rotation);
    _state.lens = lens;
}

}  // namespace Engine
