#pragma once
// SliceTargetComponentBase: a component that dresses a slice target. When created it finds
// its target (unless one is set or it is told to ignore targets): the first among its
// parents, else among its children, else on its own object.
//
// SliceTargetHealthChecker: a dressing that reacts to its target's sword hits and death. It
// listens to the target's own hit and killed events while it is enabled, so it hears every
// hit once (bosses' and impact targets' too) and the death after the payout.
//
// The health-driven dressings read the target's health as a share between two fractions of
// its reference health (HealthFraction) and turn it into a blend value (BlendValue).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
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
    Engine::Ref<SliceTargetBase> _listenedTarget;
    Engine::ListenerId _hitListener = 0;
    Engine::ListenerId _killedListener = 0;
};

// clamp((current - reference * min) / (reference * (max - min)), 0, 1). With nothing to divide
// by (no reference health, or min equal to max) the share is full while the health stands
// above the lower bound, and empty otherwise.
float HealthFraction(const SliceTargetBase& target, float healthPercentMin, float healthPercentMax);
// The blend between minBlend and maxBlend for share f; reversed, full health gives minBlend.
float BlendValue(float f, float minBlend, float maxBlend, bool reverseFill);

}  // namespace KovrenGame
