// The eases against the standard Penner formulas at a few points, and custom curves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

// The three families list the same ten curves in the same order. A curve added here also needs the
// loop bound of 10 below raised, or it goes unchecked.
constexpr Ease kIn[] = {Ease::InSine, Ease::InQuad, Ease::InCubic,   Ease::InQuart, Ease::InQuint,
                        Ease::InExpo, Ease::InCirc, Ease::InElastic, Ease::InBack,  Ease::InBounce};
constexpr Ease kOut[] = {Ease::OutSine, Ease::OutQuad, Ease::OutCubic,   Ease::OutQuart, Ease::OutQuint,
                         Ease::OutExpo, Ease::OutCirc, Ease::OutElastic, Ease::OutBack,  Ease::OutBounce};
constexpr Ease kInOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic,   Ease::InOutQuart, Ease::InOutQuint,
                           Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack,  Ease::InOutBounce};

TEST(TweenEaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Inside the braces the arrays decay to pointers and lose their length, which is why the inner
    // loop uses a fixed 10.
    for (const auto* family : {kIn, kOut, kInOut})
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(static_cast<int>(family[i]));
            EXPECT_NEAR(EvaluateEase(family[i], 0), 0, 1e-6);
            EXPECT_NEAR(EvaluateEase(family[i], 1), 1, 1e-6);
        }
    // An InOut ease joins a halved In and a halved Out curve, and the two meet at the middle point
    // (0.5, 0.5).
    for (Ease ease : kInOut) EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-6) << static_cast<int>(ease);
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
    // Doubles as the overshoot for the Back eases and the amplitude for the Elastic ones, so rows
    // that leave it out test the default of both.
    float amplitude = kDefaultOvershoot;
    // Zero selects the ease's own default period, which is 0.3 for OutElastic.
    float period = 0;
};

TEST(TweenEaseTest, EasesMatchThePennerFormulas) {
    // Many rows can be checked against each other. OutBounce at 0.5 is 7.5625 * (0.5 - 1.5/2.75)^2
    // + 0.75 = 0.765625; InBounce is its mirror, 1 - 0.765625 = 0.234375; InOutBounce at 0.25 is
    // half of that, 0.1171875. OutElastic at 0.1 with amplitude 1 and period 0.3 is 2^-1 * sin(30
    // degrees) + 1 = 1.25.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.25f, 0.06698730f},
        {Ease::InBack, 0.5f, -0.08769750f},
        {Ease::OutBack, 0.5f, 1.08769750f},
        {Ease::InOutBack, 0.25f, -0.09968184f},
        {Ease::OutBack, 0.5f, 1.25f, 3.0f},  // overshoot 3: 0.25 * (4 * -0.5 + 3) + 1
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutElastic, 0.1f, 1.25f, 1.0f, 0.3f},
        {Ease::OutElastic, 0.1f, 1.84613985f},  // default amplitude 1.70158, period 0.3
        {Ease::OutElastic, 0.2f, 1.45677273f, 2.0f, 0.5f},
        {Ease::InElastic, 0.9f, -0.25f, 1.0f, 0.3f},
        {Ease::InOutElastic, 0.25f, 0.01196944f, 1.0f, 0},
        {Ease::OutElastic, 0.1f, 1.25f, 0.5f, 0.3f},  // amplitudes below 1 count as 1
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t, c.amplitude, c.period), c.expected, 2e-6)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(TweenEaseTest, OutBackOvershootsByAboutATenth) {
    float peak = 0;
    // Samples 0 to 1 inclusive in steps of 0.001. With the default overshoot of 1.70158 the peak
    // lies near t = 0.58 at about 1.1, and the curve is flat enough there that the step size costs
    // far less than the tolerance.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, static_cast<float>(i) / 1000));
    EXPECT_NEAR(peak, 1.1f, 1e-3);
}

}  // namespace
