#pragma once
// MergeController: the forge's scene holder: its camera and its slots in design order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace KovrenGame {

class OreSlotBase;

class MergeController : public Engine::Behaviour {
public:
    // Design time.
    Engine::Ref<Engine::Transform> cameraTransform;
    std::vector<Engine::Ref<OreSlotBase>> oreSlotList;

    Engine::Transform* CameraTransform() const { return cameraTransform.Get(); }
    const std::vector<Engine::Ref<OreSlotBase>>& OreSlotList() const { return oreSlotList; }
};

}  // namespace KovrenGame
