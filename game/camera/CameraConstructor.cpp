#include "game/camera/CameraConstructor.h"

namespace KovrenGame {

void CameraConstructor::Construct() {
    if (dontCreateCameraManager) return;
    // An unset blueprint throws: like any start-up error, it ends the start-up.
    CameraManagerBase& copy = Engine::Instantiate(cameraManagerBlueprint);
    _camManager = Engine::Ref<CameraManagerBase>(copy);
    copy.Construct();
}

void CameraConstructor::StartInitialization() {
    if (_camManager) _camManager->StartInitialization();
}

void CameraConstructor::EndInitialization() {
    if (_camManager) _camManager->EndInitialization();
}

}  // namespace KovrenGame
