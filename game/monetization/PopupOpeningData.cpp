/*
 * Builds the tween that brings a popup's panel in, by moving it to local zero or by scaling it
 * along curves, and hands that tween to the caller.
 */
#include "game/monetization/PopupOpeningData.h"

#include "engine/core/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace KovrenGame {

Engine::Tween PopupOpeningDataPosition::OpenPanel(Engine::RectTransform& panel) const {
    return Engine::Tweens::DOLocalMove(panel, Engine::Vector3(0, 0, 0), openingDuration).SetEase(openingEase);
}

Engine::Tween PopupOpeningDataScale::OpenPanel(Engine::RectTransform& panel) const {
    // Set at once, so the panel does not appear at full size before the first step.
    panel.SetLocalScale(Engine::Vector3(0, 0, 0));
    // Lets the callback notice a panel that was destroyed mid-tween.
    Engine::Ref<Engine::Transform> held(panel);
    // The curves are copied so the tween never reads a record that went away.
    return Engine::Tweens::Float(0, 1, openingDuration,
                                 [held, x = scaleCurveX, y = scaleCurveY, z = scaleCurveZ](float v) {
                                     if (held) held->SetLocalScale(Engine::Vector3(x.Evaluate(v), y.Evaluate(v), z.Evaluate(v)));
                                 })
        .SetEase(openingEase)
        .SetTarget(panel);
}

}  // namespace KovrenGame
