#pragma once
// How a popup opens: the durations and eases of the panel's opening, the background fade and
// the close button's delay. The kinds say how the panel moves in (to its place, or scaled up
// along three curves).
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/util/MathUtil.h"

namespace Engine {
class RectTransform;
}

namespace KovrenGame {

class PopupOpeningDataBase : public Engine::Object {
public:
    using Engine::Object::Object;

    float openingDuration = 0.5f;
    float backgroundAlphaDuration = 0.3f;
    float closeButtonDelayDuration = 2.0f;
    Engine::Ease openingEase = Engine::Ease::Linear;
    Engine::Ease backgroundAlphaEase = Engine::Ease::Linear;

    // The panel's opening tween.
    virtual Engine::Tween OpenPanel(Engine::RectTransform& panel) const = 0;
};

// The panel moves from where the template placed it to local position zero.
class PopupOpeningDataPosition : public PopupOpeningDataBase {
public:
    using PopupOpeningDataBase::PopupOpeningDataBase;
    Engine::Tween OpenPanel(Engine::RectTransform& panel) const override;
};

// The panel's scale drops to zero, then follows the three curves as a value runs from 0 to 1.
class PopupOpeningDataScale : public PopupOpeningDataBase {
public:
    using PopupOpeningDataBase::PopupOpeningDataBase;
    Engine::AnimationCurve scaleCurveX = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve scaleCurveY = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve scaleCurveZ = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Tween OpenPanel(Engine::RectTransform& panel) const override;
};

}  // namespace KovrenGame
