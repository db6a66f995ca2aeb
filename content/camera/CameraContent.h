#pragma once
// The cameras' content: the animator controller the camera rig follows, the camera
// bindings asset, and the prefabs of the camera constructor and the camera manager.
#include "engine/core/Prefab.h"
#include "game/camera/CameraManagerBase.h"
#include "game/core/ManagerBase.h"

namespace Engine {
class GameObject;
}

namespace KovrenContent {

inline constexpr const char* kCameraStateControllerAsset = "CameraStateController";

// Registers the "CameraStateController" (one state per camera state, named after it) and
// the "CameraManagerEventBindings".
void RegisterCameraContent();

// The manager the start-up builds; it makes the camera manager below.
Engine::Prefab<KovrenCore::ManagerBase> CameraConstructorPrefab();
// The speed lines on the main camera: a particle effect ahead of it, hidden until a bonus
// sector shows it, and the utility that switches it.
void AddMainCameraUtility(Engine::GameObject& mainCamera);

// The camera manager on its rig: one fixed virtual camera per state from the views data, and
// the animator whose state picks the live one.
Engine::Prefab<KovrenGame::CameraManagerBase> StateDrivenCameraManagerPrefab();

}  // namespace KovrenContent
