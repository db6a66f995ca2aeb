#pragma once
// CameraBrain: sits on a camera's object and, every frame at camera placement (after
// LateUpdate), puts that camera at the live virtual camera's pose and lens. The live one
// is the highest-priority top-level virtual camera or rig that is enabled on an active
// object (ties: the most recently enabled or prioritised).
//
// When the live camera changes the brain blends from the pose it showed last towards the
// new camera's live pose over `defaultBlend`; the switch frame already counts one frame of
// the blend, so after half the blend time the blend is halfway. The first live camera,
// and one that follows a time with none, comes in at once. Without a live camera the
// camera stays where it is.
#include <cstdint>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class Camera;
class VirtualCameraBase;

class CameraBrain : public Behaviour {
public:
    CameraBlendDefinition defaultBlend{BlendStyle::EaseInOut, 2.0f};
    bool ignoreTimeScale = false;

    // The live virtual camera as of the last placement.
    VirtualCameraBase* ActiveVirtualCamera() const { return _active.Get(); }
    // A blend of the brain's own, or one inside the live rig, is in progress.
    bool IsBlending() const { return ActiveBlend() != nullptr; }
    // The brain's own blend when there is one, else the live rig's, else nullptr.
    const CameraBlend* ActiveBlend() const;
    // The Camera on the same object (may be absent: then only the transform moves).
    Camera* OutputCamera() const;
    // The pose and lens shown at the last placement.
    const CameraState& CurrentCameraState() const { return _output; }

    void OnEnable() override;
    void OnDisable() override;

    // Called by the camera service at camera placement.
    void UpdateBrain(int64_t frame, double deltaTime, double unscaledDeltaTime);

private:
    void Apply(const CameraState& state);

    Ref<VirtualCameraBase> _active;
    CameraState _output;
    CameraBlend _blend;
    bool _blending = false;
};

}  // namespace Engine
