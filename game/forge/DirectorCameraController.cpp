/*
 * Applies the cinematic's animated offsets to the virtual camera found in Awake. Awake records the
 * base pose and field of view, the setters choose targets from a length level, and LateUpdate
 * combines them; without a camera it does nothing.
 */
#include "game/forge/DirectorCameraController.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/Singleton.h"

namespace KovrenGame {

void DirectorCameraController::Awake() {
    auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>();
    if (!cameras) return;
    _cam = Engine::Ref<Engine::VirtualCamera>(dynamic_cast<Engine::VirtualCamera*>(cameras->GetCameraByState(KovrenCameraState::Special3)));
    if (!_cam) {
        Engine::LogWarning("The melt cinematic finds no camera for the state 'Special3'; its camera moves are not shown.");
        return;
    }
    _initalFov = _cam->lens.fieldOfView;
    // Until SetTargetFov runs, target and base are equal, so blendValue changes nothing.
    _targetFov = _initalFov;
    _pos = _cam->GetTransform().Position();
    _euler = cameras->GetTransform().EulerAngles();
}

void DirectorCameraController::LateUpdate() {
    Engine::VirtualCamera* camera = _cam.Get();
    if (!camera) return;
    Engine::Transform& own = GetTransform();
    if (usePos) {
        // Starts from the recorded base, not the camera's current position, so offsets don't add
        // up from frame to frame.
        Engine::Vector3 position = _pos + own.LocalPosition();
        if (useMinMaxZ) position.z += _targetZ * blendZValue;
        camera->GetTransform().SetPosition(position);
    }
    if (useRot) camera->GetTransform().SetEulerAngles(_euler + own.LocalEulerAngles());
    camera->lens.fieldOfView = _initalFov + (_targetFov - _initalFov) * blendValue;
}

void DirectorCameraController::SetTargetFov(int level) { _targetFov = fovCurve.Evaluate(static_cast<float>(level)); }

void DirectorCameraController::SetZPos(int level) {
    // With the default limits, level 3 gives 2.45 - 3.74 * 3/9, about 1.20; levels from 9 up stay
    // at -1.29.
    _targetZ = minPosZ + (maxPosZ - minPosZ) * std::clamp(static_cast<float>(level) / kFullLengthLevel, 0.0f, 1.0f);
}

void DirectorCameraController::SetStartZPos() { _zPosCached = GetTransform().LocalPosition().z; }

}  // namespace KovrenGame
