/*
 * Points the object at the camera's position each late update, with world y as up. While no camera
 * is set it looks one up, preferring the camera manager's over the engine's main one, and keeps
 * it.
 */
#include "game/monetization/FaceToCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/Singleton.h"

namespace KovrenGame {

void FaceToCamera::LateUpdate() {
    if (!targetCamera) {
        auto manager = KovrenCore::Singleton::Get<StateDrivenCameraManager>();
        Engine::Camera* camera = manager ? manager->MainCamera() : nullptr;
        targetCamera = camera ? camera : Engine::Camera::Main();
    }
    if (!targetCamera) return;
    GetTransform().LookAt(targetCamera->GetTransform().Position(), Engine::Vector3(0, 1, 0));
}

}  // namespace KovrenGame
