#pragma once
// ForgeLoadStandIn: what the forge's part slots do when they load the save, until the forge
// exists: at the game scene's first frame it announces an empty slot loaded from the save,
// and the player melts the default sword from it. The forge's slots take its place.
#include "engine/core/Component.h"

namespace KovrenContent {

class ForgeLoadStandIn : public Engine::Behaviour {
public:
    void Start() override;
};

}  // namespace KovrenContent
