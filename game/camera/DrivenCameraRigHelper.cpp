/*
 * Null-tolerant helpers that set the blend time of a state-driven rig, aim one camera or all of
 * the rig's children, and jump a camera to a target. Only the rig or camera is tested before a
 * follow or look-at call; a null target is passed on.
 */
#include "game/camera/DrivenCameraRigHelper.h"

#include "engine/camera/StateDrivenCamera.h"
#include "engine/core/Transform.h"

namespace KovrenGame {

void DrivenCameraRigHelper::ChangeEaseInOutTime(Engine::StateDrivenCamera* rig, float time) {
    if (rig) rig->SetDefaultBlendTime(time);
}

void DrivenCameraRigHelper::SetFollowForSingleCamera(Engine::VirtualCameraBase* camera, Engine::Transform* target) {
    if (camera) camera->SetFollow(target);
}

void DrivenCameraRigHelper::SetLookAtForSingleCamera(Engine::VirtualCameraBase* camera, Engine::Transform* target) {
    if (camera) camera->SetLookAt(target);
}

void DrivenCameraRigHelper::SetFollowAndLookAtForSingleCamera(Engine::VirtualCameraBase* camera, Engine::Transform* target) {
    SetFollowForSingleCamera(camera, target);
    SetLookAtForSingleCamera(camera, target);
}

void DrivenCameraRigHelper::SetAllFollowTarget(Engine::StateDrivenCamera* rig, Engine::Transform* target) {
    if (!rig) return;
    for (Engine::VirtualCameraBase* camera : rig->ChildCameras()) camera->SetFollow(target);
}

void DrivenCameraRigHelper::SetAllLookAtTarget(Engine::StateDrivenCamera* rig, Engine::Transform* target) {
    if (!rig) return;
    for (Engine::VirtualCameraBase* camera : rig->ChildCameras()) camera->SetLookAt(target);
}

// The blend time is zeroed even when the camera or target is null; only the jump needs both. It
// also stays at zero afterwards, so a caller that wants smooth blends again has to set a time
// through ChangeEaseInOutTime.
void DrivenCameraRigHelper::WarpCamera(Engine::StateDrivenCamera* rig, Engine::VirtualCameraBase* camera, Engine::Transform* target) {
    ChangeEaseInOutTime(rig, 0);
    if (camera && target) camera->ForceCameraPosition(target->Position(), target->Rotation());
}

}  // namespace KovrenGame
