#pragma once
// FaceToCamera: keeps a world-space popup turned to the main camera, after everything else
// moved this frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
}

namespace KovrenGame {

class FaceToCamera : public Engine::Behaviour {
public:
    // Design time; the main camera when not set.
    Engine::Ref<Engine::Camera> targetCamera;

    void LateUpdate() override;
};

}  // namespace KovrenGame
