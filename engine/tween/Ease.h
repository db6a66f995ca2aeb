#pragma once
// Easing: the standard Penner set, each as a function of normalised time t in [0, 1]
// returning the eased fraction (0 at t = 0, 1 at t = 1; Back and Elastic overshoot).
#include <functional>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // set through a curve; evaluates as Linear when no curve is given
};

// A custom ease: normalised time in, eased fraction out.
using EaseFunction = std::function<float(float)>;

// The overshoot of Back and the amplitude of Elastic when none is given (one default for
// both: Back overshoots by about a tenth).
inline constexpr float kDefaultOvershoot = 1.70158f;
// The ease of a value tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `overshootOrAmplitude`: Back's overshoot; Elastic's amplitude (values below 1 count as 1).
// `period`: Elastic's period as a fraction of the duration; 0 picks 0.3 (0.45 for InOut).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

}  // namespace Engine
