/*
 * Hands its own transform to the camera rig as the follow target, and does nothing when the
 * manager or its rig is absent.
 */
#include "content/camera/CameraRigTarget.h"

#include "engine/camera/StateDrivenCamera.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/Singleton.h"

namespace KovrenContent {

void CameraRigTarget::Start() {
    auto cameras = KovrenCore::Singleton::Get<KovrenGame::StateDrivenCameraManager>();
    if (!cameras || !cameras->StateDriven()) return;
    cameras->StateDriven()->SetFollow(&GetTransform());
}

}  // namespace KovrenContent
