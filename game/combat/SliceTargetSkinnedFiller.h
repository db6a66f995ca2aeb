#pragma once
// SliceTargetSkinnedFiller: a blend shape that follows its target's health. The share of
// health between two fractions of the reference health sets the shape between `minBlend`
// and `maxBlend` (reversed: full health at `minBlend`), at once at each hit or, with
// `smooth`, easing there frame by frame. It first applies 0.2 s after its first frame, once
// the target has scaled its stats.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace KovrenGame {

class SliceTargetSkinnedFiller : public SliceTargetHealthChecker {
public:
    static constexpr float kFirstApplyDelay = 0.2f;

    // Design time.
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> skinnedMeshRenderers;
    int skinnedMeshIndex = 0;
    bool reverseFill = false;
    bool smooth = false;
    float smoothRate = 10;
    float minBlend = 0;
    float maxBlend = 100;
    float healthPercentMin = 0;
    float healthPercentMax = 1;

    // The blend value the shape heads for (smooth) or was given.
    float TargetBlend() const { return _moveBlend; }

    void Start() override;
    void Update() override;
    void OnSwordHit() override;

private:
    Engine::Routine FirstApply();

    float _moveBlend = 0;
    bool _hasBlend = false;  // nothing to ease towards before the first apply
};

}  // namespace KovrenGame
