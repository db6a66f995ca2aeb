#pragma once
// VirtualCamera: a camera pose worked out from targets each frame.
//
// Body (where it stands): Transposer = follow target's position + followOffset, in world
// space or in the target's own frame; HardLockToTarget = the follow target's position;
// DoNothing = where its transform is. Aim (where it looks): HardLookAt = towards the
// LookAt target; SameAsFollowTarget = the follow target's rotation; DoNothing = its
// transform's rotation. Without the needed target a stage leaves the pose as it is.
// The camera's transform is moved to the computed pose each frame.
#include "engine/camera/VirtualCameraBase.h"

namespace Engine {

enum class BodyMode { DoNothing, Transposer, HardLockToTarget };
enum class AimMode { DoNothing, HardLookAt, SameAsFollowTarget };

enum class BindingMode {
    WorldSpace,               // offset in world axes
    LockToTarget,             // offset in the target's frame (its full rotation)
    LockToTargetWithWorldUp,  // offset in the target's frame, yaw only
};

struct Transposer {
    Vector3 followOffset{0, 0, -10};
    BindingMode bindingMode = BindingMode::WorldSpace;
};

class VirtualCamera : public VirtualCameraBase {
public:
    LensSettings lens;
    BodyMode body = BodyMode::Transposer;
    AimMode aim = AimMode::HardLookAt;
    Transposer transposer;
    Vector3 worldUp{0, 1, 0};

    // The transposer settings when the body is a transposer, otherwise nullptr.
    Transposer* GetTransposer() { return body == BodyMode::Transposer ? &transposer : nullptr; }
    const Transposer* GetTransposer() const { return body == BodyMode::Transposer ? &transposer : nullptr; }

    void OnEnable() override;

protected:
    void UpdateCameraState(double deltaTime) override;
};

}  // namespace Engine
