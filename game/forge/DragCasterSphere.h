#pragma once
// DragCasterSphere: sweeps a sphere of sphereRadius from the camera through the pointer,
// so a finger a little off an ore still picks it up.
#include "game/forge/DragCasterBase.h"

namespace KovrenGame {

class DragCasterSphere : public DragCasterBase {
public:
    float sphereRadius = 0.2f;

protected:
    bool IsCastHit(Engine::RaycastHit& hit, float maxDistance, int layers) override;
};

}  // namespace KovrenGame
