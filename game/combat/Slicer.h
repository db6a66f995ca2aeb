#pragma once
// Slicer: the sword's blade. While enabled it is registered under Slicer with its object's
// instance id, so a target's trigger knows the blade when the blade touches it.
#include "engine/core/Component.h"
#include "game/core/KovrenObjectHelper.h"

namespace KovrenGame {

class Slicer : public Engine::Behaviour, public KovrenCore::IKovrenObject {
public:
    int InstanceID() const override { return _instanceId; }
    void SetInstanceID(int id) override { _instanceId = id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int _instanceId = 0;
};

}  // namespace KovrenGame
