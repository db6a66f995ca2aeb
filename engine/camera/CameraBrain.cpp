/*
 * Each update asks the service for the live virtual camera, brings it up to date, starts a blend
 * if it changed, and then writes the resulting view to the transform and the Camera. The view
 * shown last is kept between updates, as it is the start of the next blend.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraService.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

const CameraBlend* CameraBrain::ActiveBlend() const {
    if (_blending) return &_blend;
    if (const auto* rig = dynamic_cast<const StateDrivenCamera*>(_active.Get())) return rig->ActiveBlend();
    return nullptr;
}

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

void CameraBrain::OnEnable() {
    CameraService::Current().Register(*this);
    // Forgetting the active camera makes the first one after enabling come in without a blend.
    _active.Reset();
    _blending = false;
}

void CameraBrain::OnDisable() {
    if (CameraService* service = CameraService::Find()) service->Unregister(*this);
}

void CameraBrain::UpdateBrain(int64_t frame, double deltaTime, double unscaledDeltaTime) {
    const double dt = ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    VirtualCameraBase* live = CameraService::Current().LiveCamera();
    // Must run before State is read below, so that the view belongs to this frame.
    if (live) live->UpdateIfNeeded(frame, dt);

    const bool hadCamera = !_active.IsNull();
    // The second test catches a stored reference that tests false although its raw pointer equals
    // the live camera.
    if (live != _active.Raw() || (live && !_active)) {
        _blending = false;
        if (live && hadCamera && !defaultBlend.IsCut()) {
            // Starting from the output, not from the old camera's state, means a switch in the
            // middle of a blend continues from the mixed view without a jump.
            _blend = CameraBlend(_output, _active ? _active->Name() : std::string(), live->Name(), defaultBlend);
            _blending = true;
        }
        _active = live;
    }
    if (!live) return;

    if (_blending) {
        _blend.Advance(dt);
        if (_blend.IsComplete()) _blending = false;
    }
    _output = _blending ? _blend.Evaluate(live->State()) : live->State();
    Apply(_output);
}

void CameraBrain::Apply(const CameraState& state) {
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = OutputCamera()) {
        camera->fieldOfView = state.lens.fieldOfView;
        camera->nearClipPlane = state.lens.nearClipPlane;
        camera->farClipPlane = state.lens.farClipPlane;
        camera->orthographicSize = state.lens.orthographicSize;
    }
}

}  // namespace Engine
