#pragma once
// SliceTargetComponentBase: a component that dresses a slice target. When created it finds
// its target (unless one is set or it is told to ignore targets): the first among its
// parents, else among its children, else on its own object.
//
// SliceTargetHealthChecker: a dressing that reacts to its target's sword hits and death.
// It follows the hit and death records of its own target on the bus while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "game/combat/SliceTargetBase.h"

namespace KovrenGame {

class SliceTargetComponentBase : public Engine::Behaviour {
public:
    // Design time.
    Engine::Ref<SliceTargetBase> sliceTarget;
    bool ignoreSliceTarget = false;

    SliceTargetBase* SliceTarget() const { return sliceTarget.Get(); }
    void SetSliceTarget(SliceTargetBase* target) { sliceTarget = target; }

    void Awake() override;

protected:
    void FindSliceTarget();
};

class SliceTargetHealthChecker : public SliceTargetComponentBase {
public:
    virtual void OnSwordHit() {}
    virtual void OnTargetKilled() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _hit;
    Engine::Subscription _killed;
};

}  // namespace KovrenGame
