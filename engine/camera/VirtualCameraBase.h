#pragma once
// VirtualCameraBase: anything a camera brain can show (a virtual camera or a rig of them).
// It computes a CameraState once per frame; the brain puts the real camera there.
//
// Only top-level cameras (not children of a rig) compete for the brain by priority; a
// rig picks among its own children. Follow and LookAt fall back to the parent rig's.
#include <cstdint>
#include <string>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

class VirtualCameraBase : public Behaviour {
public:
    // Highest wins; among equals the one enabled (or prioritised) most recently.
    int priority = 10;

    // Own target when set and alive, otherwise the parent rig's.
    Transform* Follow() const;
    Transform* LookAt() const;
    void SetFollow(Transform* target) { _follow = target; }
    void SetLookAt(Transform* target) { _lookAt = target; }
    // The targets set on this camera itself (no fallback).
    const Ref<Transform>& OwnFollow() const { return _follow; }
    const Ref<Transform>& OwnLookAt() const { return _lookAt; }

    // The rig this camera is a child of, if any (the direct parent object's camera).
    VirtualCameraBase* ParentCamera() const;
    bool IsTopLevel() const { return ParentCamera() == nullptr; }

    // The output of the last update (or of a forced placement).
    const CameraState& State() const { return _state; }
    // Puts the camera at a pose now; the next update goes on from there.
    virtual void ForceCameraPosition(const Vector3& position, const Quaternion& rotation);

    // Moves this camera to the front of the cameras of its priority.
    void Prioritize();
    uint64_t ActivationSequence() const { return _activationSeq; }

    // Updates the state once per frame (later calls in the same frame do nothing).
    void UpdateIfNeeded(int64_t frame, double deltaTime);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Computes `_state` for this frame; `deltaTime` is the frame's (scaled) time.
    virtual void UpdateCameraState(double deltaTime) = 0;
    // The frame of the update in progress (children are updated for the same frame).
    int64_t UpdateFrame() const { return _updatedFrame; }
    CameraState _state;

private:
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    uint64_t _activationSeq = 0;
    int64_t _updatedFrame = -1;
};

}  // namespace Engine
