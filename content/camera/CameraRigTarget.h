#pragma once
// CameraRigTarget: makes its object the camera rig's own follow target once the cameras are
// built, so a forced camera change without a target of its own jumps to it.
#include "engine/core/Component.h"

namespace KovrenContent {

class CameraRigTarget : public Engine::Behaviour {
public:
    void Start() override;
};

}  // namespace KovrenContent
