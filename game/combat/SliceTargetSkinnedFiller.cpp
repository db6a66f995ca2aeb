/*
 * Turns the target's health into one blend shape weight for a list of renderers. The delayed first
 * apply simply calls OnSwordHit, so the shape is right before any hit. OnSwordHit stores the
 * weight and either writes it at once or leaves it to Update, which eases each renderer from its
 * own current weight.
 */
#include "game/combat/SliceTargetSkinnedFiller.h"

#include "engine/core/Time.h"
#include "engine/util/MathUtil.h"

namespace KovrenGame {

void SliceTargetSkinnedFiller::Start() { StartCoroutine(FirstApply()); }

Engine::Routine SliceTargetSkinnedFiller::FirstApply() {
    co_await Engine::WaitForSeconds(kFirstApplyDelay);
    OnSwordHit();
}

void SliceTargetSkinnedFiller::OnSwordHit() {
    if (!sliceTarget) return;
    const float blend = BlendValue(HealthFraction(*sliceTarget, healthPercentMin, healthPercentMax), minBlend, maxBlend, reverseFill);
    _moveBlend = blend;
    _hasBlend = true;
    if (smooth) return;
    for (const auto& renderer : skinnedMeshRenderers)
        if (renderer) renderer->SetBlendShapeWeight(skinnedMeshIndex, blend);
}

void SliceTargetSkinnedFiller::Update() {
    if (!smooth || !_hasBlend) return;
    const float step = Engine::Time::DeltaTime() * smoothRate;
    for (const auto& renderer : skinnedMeshRenderers)
        if (renderer)
            renderer->SetBlendShapeWeight(skinnedMeshIndex,
                                          Engine::Mathf::SmoothStep(renderer->GetBlendShapeWeight(skinnedMeshIndex), _moveBlend, step));
}

}  // namespace KovrenGame
