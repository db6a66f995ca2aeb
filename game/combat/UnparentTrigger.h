#pragma once
// UnparentTrigger: at its target's death, moves `targetTransform` under its own parent, so
// what hangs under the target (an effect, a label) outlives the target's object.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class UnparentTrigger : public SliceTargetHealthChecker {
public:
    // Design time.
    Engine::Ref<Engine::Transform> targetTransform;

    void OnTargetKilled() override;
};

}  // namespace KovrenGame
