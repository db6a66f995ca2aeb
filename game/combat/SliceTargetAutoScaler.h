#pragma once
// SliceTargetAutoScaler: scales a transform to `targetScale` once, after `delay`, when its
// target is hit or dies (as chosen), or when asked by hand.
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class SliceTargetAutoScaler : public SliceTargetHealthChecker {
public:
    // Design time.
    Engine::Ref<Engine::Transform> targetTransform;
    float duration = 0;
    Engine::Vector3 targetScale{1, 1, 1};
    float delay = 0;
    Engine::Ease ease = Engine::Ease::Linear;
    bool manuelSet = false;
    bool startOnDeath = false;
    bool startOnHit = false;

    bool IsStarted() const { return _isStarted; }
    // Runs once; later calls do nothing.
    void StartScale();

    void OnSwordHit() override;
    void OnTargetKilled() override;
    void OnDisable() override;

private:
    bool _isStarted = false;
    Engine::Tween _scaleTween;
};

}  // namespace KovrenGame
