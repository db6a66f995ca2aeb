/*
 * Gives virtual cameras what they share: targets inherited from a parent rig, one state
 * computation per frame, and a place in the camera service while enabled. Subclasses supply only
 * the computation, and an override of OnEnable must call this one or the camera is never
 * registered.
 */
#include "engine/camera/VirtualCameraBase.h"

#include "engine/camera/CameraService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

Transform* VirtualCameraBase::Follow() const {
    // The parent applies the same rule, so nested rigs are climbed until one has a live target or
    // a direct parent has no camera.
    if (_follow) return _follow.Get();
    const VirtualCameraBase* parent = ParentCamera();
    return parent ? parent->Follow() : nullptr;
}

Transform* VirtualCameraBase::LookAt() const {
    if (_lookAt) return _lookAt.Get();
    const VirtualCameraBase* parent = ParentCamera();
    return parent ? parent->LookAt() : nullptr;
}

VirtualCameraBase* VirtualCameraBase::ParentCamera() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<VirtualCameraBase>() : nullptr;
}

void VirtualCameraBase::ForceCameraPosition(const Vector3& position, const Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    _state.position = position;
    _state.rotation = glm::normalize(rotation);
}

void VirtualCameraBase::Prioritize() { _activationSeq = CameraService::Current().NextActivationSequence(); }

void VirtualCameraBase::UpdateIfNeeded(int64_t frame, double deltaTime) {
    if (_updatedFrame == frame) return;
    // Set before the update because a rig reads it through UpdateFrame for its child, and a nested
    // call for this frame must return at once.
    _updatedFrame = frame;
    UpdateCameraState(deltaTime);
}

void VirtualCameraBase::OnEnable() {
    const Transform& t = GetTransform();
    _state.position = t.Position();
    _state.rotation = t.Rotation();
    CameraService& service = CameraService::Current();
    _activationSeq = service.NextActivationSequence();
    service.Register(*this);
}

void VirtualCameraBase::OnDisable() {
    // Find is used rather than Current so that disabling a camera never creates the service.
    if (CameraService* service = CameraService::Find()) service->Unregister(*this);
}

}  // namespace Engine
