#pragma once
// MeltDoor: passing it ends the run as a broken sword does.
#include "game/runner/DoorBase.h"

namespace KovrenGame {

class MeltDoor : public DoorBase {
protected:
    void OnDoorTriggered(Engine::Collider& other) override;
};

}  // namespace KovrenGame
