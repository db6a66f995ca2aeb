#pragma once
// CameraService: the per-runtime registry of enabled cameras, virtual cameras and brains,
// and the camera placement step of the frame: every enabled virtual camera computes its
// pose once, then every brain places its camera.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"

namespace Engine {

class Camera;
class CameraBrain;
class VirtualCameraBase;

class CameraService : public RuntimeService {
public:
    // The current runtime's service (created on first use) / nullptr when none exists yet.
    static CameraService& Current();
    static CameraService* Find();

    void OnPhase(FramePhase phase) override;

    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(VirtualCameraBase& camera);
    void Unregister(VirtualCameraBase& camera);
    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);

    // First enabled camera tagged "MainCamera" on an active object.
    Camera* MainCamera() const;
    std::vector<Camera*> EnabledCameras() const;
    // The highest-priority enabled top-level virtual camera (ties: latest activation).
    VirtualCameraBase* LiveCamera() const;
    uint64_t NextActivationSequence() { return ++_activationSeq; }

private:
    template <class T>
    void Remove(std::vector<Ref<T>>& list, T& item);
    void Compact();

    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<VirtualCameraBase>> _virtualCameras;
    std::vector<Ref<CameraBrain>> _brains;
    uint64_t _activationSeq = 0;
    int _iterating = 0;
};

}  // namespace Engine
