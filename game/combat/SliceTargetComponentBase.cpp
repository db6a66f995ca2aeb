/*
 * Links a dressing to the slice target it belongs to, passes that target's hit and killed events
 * on to virtual handlers, and turns its health into a blend value. The search in Awake has to come
 * before OnEnable, which subscribes to nothing while no target is set. A subclass with its own
 * Awake must therefore call this one.
 */
#include "game/combat/SliceTargetComponentBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/DebugTool.h"

namespace KovrenGame {

void SliceTargetComponentBase::Awake() { FindSliceTarget(); }

void SliceTargetComponentBase::FindSliceTarget() {
    if (sliceTarget || ignoreSliceTarget) return;
    Engine::Transform* parent = GetTransform().Parent();
    // The search starts above this object, so a target on the same object is taken only when
    // neither parents nor children have one.
    SliceTargetBase* found = parent ? parent->GetGameObject().GetComponentInParent<SliceTargetBase>() : nullptr;
    if (!found)
        for (Engine::Transform* child : GetTransform().Children())
            if ((found = child->GetGameObject().GetComponentInChildren<SliceTargetBase>())) break;
    if (!found) found = GetGameObject().GetComponent<SliceTargetBase>();
    if (!found) return;
    sliceTarget = found;
    KovrenCore::DebugTool::Debug("Slice Target Has Been Set " + GetGameObject().Name() +
                                 " Parent: " + (parent ? parent->GetGameObject().Name() : std::string()));
}

void SliceTargetHealthChecker::OnEnable() {
    if (!sliceTarget) return;
    // Kept apart from sliceTarget, which SetSliceTarget can swap while enabled; the listener ids
    // are only good on the target that issued them. A swap takes effect at the next enable.
    _listenedTarget = sliceTarget;
    const Engine::Ref<SliceTargetHealthChecker> self(this);
    _hitListener = _listenedTarget->OnSwordHitEvent().Add([self] {
        if (self) self->OnSwordHit();
    });
    _killedListener = _listenedTarget->OnKilledEvent().Add([self] {
        if (self) self->OnTargetKilled();
    });
}

void SliceTargetHealthChecker::OnDisable() {
    if (_listenedTarget) {
        _listenedTarget->OnSwordHitEvent().Remove(_hitListener);
        _listenedTarget->OnKilledEvent().Remove(_killedListener);
    }
    _listenedTarget = {};
}

float HealthFraction(const SliceTargetBase& target, float healthPercentMin, float healthPercentMax) {
    const float reference = target.TempHealth();
    const float low = reference * healthPercentMin;
    const float span = reference * (healthPercentMax - healthPercentMin);
    const float current = target.CurrentHealth();
    // Avoids a division by zero. Otherwise, with reference 200 and bounds 0.25 and 0.75, low is 50
    // and span 100, so health 100 gives 0.5 and health 40 clamps to 0.
    if (span == 0) return current > low ? 1.0f : 0.0f;
    return std::clamp((current - low) / span, 0.0f, 1.0f);
}

float BlendValue(float f, float minBlend, float maxBlend, bool reverseFill) {
    // For blends 0 to 100, a share of 0.25 gives 25, or 75 reversed.
    return reverseFill ? maxBlend + (minBlend - maxBlend) * f : minBlend + (maxBlend - minBlend) * f;
}

}  // namespace KovrenGame
