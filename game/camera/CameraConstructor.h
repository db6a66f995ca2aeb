#pragma once
// CameraConstructor: the manager the start-up builds for the cameras. Its Construct makes
// the camera manager from its blueprint at the scene root and constructs it; the two later
// phases are forwarded to it while it lives.
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/camera/CameraManagerBase.h"

namespace KovrenGame {

class CameraConstructor : public KovrenCore::ManagerBase {
public:
    // Design time.
    Engine::Prefab<CameraManagerBase> cameraManagerBlueprint;
    bool dontCreateCameraManager = false;

    const Engine::Ref<CameraManagerBase>& CameraManager() const { return _camManager; }

    void Construct() override;
    void StartInitialization() override;
    void EndInitialization() override;

private:
    Engine::Ref<CameraManagerBase> _camManager;
};

}  // namespace KovrenGame
