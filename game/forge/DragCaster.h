#pragma once
// DragCaster: casts a ray from the camera through the pointer.
#include "game/forge/DragCasterBase.h"

namespace KovrenGame {

class DragCaster : public DragCasterBase {
protected:
    bool IsCastHit(Engine::RaycastHit& hit, float maxDistance, int layers) override;
};

}  // namespace KovrenGame
