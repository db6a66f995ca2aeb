/*
 * These tests pin the scalar helpers and the keyed curve at the inputs where a plain formula tends
 * to go wrong: halves, reversed or empty ranges, negative wraps, NaN and infinite tangents.
 * Comparisons are exact where the result must be exact, and allow a few float steps where
 * arithmetic may round. The curve tests build on the same cubic as smooth step, so the two share
 * expected values such as 0.15625.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/util/MathUtil.h"

namespace Engine {
namespace {

TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        double in;
        double out;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The last two rows catch
    // rounding by adding 0.5 and taking the floor: 0.49999999999999994 + 0.5 is already 1 in a
    // double.
    const Case cases[] = {{0.5, 0},
                          {1.5, 2},
                          {2.5, 2},
                          {3.5, 4},
                          {-0.5, 0},
                          {-1.5, -2},
                          {-2.5, -2},
                          {-3.5, -4},
                          {2.49, 2},
                          {2.51, 3},
                          {-2.51, -3},
                          {7, 7},
                          {1e16, 1e16},
                          {4503599627370495.5, 4503599627370496},
                          {0.49999999999999994, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToEven(c.in), c.out) << c.in;
        // The larger expected values do not fit an int, and casting them would be undefined
        // behaviour.
        if (std::fabs(c.out) < 1e9) {
            EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
        }
    }
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    // Out-of-range values stop at the ends of int, and NaN gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e12), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e12), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::nan("")), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, LerpAndInverseLerpEdges) {
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_EQ(Mathf::Lerp(10, 0, 0.25f), 7.5f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, -0.5f), -5);

    // An empty range gives 0 in place of a division by zero. A reversed range works too: (2.5 -
    // 10) / (0 - 10) is 0.75.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, -3), 0);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 30), 1);
    EXPECT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);

    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-2.5, 0, 1), 0.0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1);
}

TEST(Mathf, SmoothStepIsHermiteOnClampedT) {
    EXPECT_EQ(Mathf::SmoothStep(2, 4, -1), 2);
    EXPECT_EQ(Mathf::SmoothStep(2, 4, 0), 2);
    EXPECT_EQ(Mathf::SmoothStep(2, 4, 0.5f), 3);
    EXPECT_EQ(Mathf::SmoothStep(2, 4, 1), 4);
    EXPECT_EQ(Mathf::SmoothStep(2, 4, 5), 4);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f);  // 3t^2 - 2t^3
    // The reversed range mirrors the line above: 1 - 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(1, 0, 0.25f), 0.84375f);
}

TEST(Mathf, SignStepsWrapsAndAngles) {
    // Zero counts as positive, negative zero included.
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1);
    EXPECT_EQ(Mathf::Sign(-3), -1);
    // The sum rounds to the next float after 1, a step of about 1.2e-7, which is within the
    // tolerance.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // The step stops at the target and does not go on to 12.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    // The remainder operator keeps the sign in C++, so -7 % 4 is -3 and needs 4 added to give
    // index 1. An exact multiple such as -3 over 3 must give 0, not 3.
    const struct {
        long long value;
        size_t count, index;
    } wraps[] = {{7, 3, 1}, {-1, 3, 2}, {-3, 3, 0}, {0, 1, 0}, {-7, 4, 1}};
    for (const auto& w : wraps) EXPECT_EQ(Mathf::WrapIndex(w.value, w.count), w.index) << w.value << " over " << w.count;
    // The value climbs to 3 and comes back, so 4 gives 2. The period is 6, so 7 is the same as 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1);
    // The shorter way round is taken: 340 degrees forward is 20 back. A half turn is reported as
    // +180, also when a full turn is added.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    // Half of the short 20-degree way is added to the start, and the result is not wrapped, so it
    // is 360 and not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180);
}

TEST(AnimationCurve, EvaluatesBetweenAndClampsOutsideKeys) {
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_EQ(line.Evaluate(0), 10);
    EXPECT_EQ(line.Evaluate(1), 10);
    // The slope is 10 over 2 units of time, so half a unit past the first key adds 2.5.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2), 15);
    EXPECT_EQ(line.Evaluate(3), 20);
    EXPECT_EQ(line.Evaluate(99), 20);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(1), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.15625f);  // flat ends: same as smooth step
    EXPECT_FLOAT_EQ(ease.Evaluate(1.5f), 0.84375f);

    EXPECT_EQ(AnimationCurve::Constant(0, 5, 2.5f).Evaluate(3), 2.5f);
    // Both ends have the same time, so one key is left, and it keeps the first value.
    EXPECT_EQ(AnimationCurve::Linear(2, 7, 2, 9).Length(), 1u);
    EXPECT_EQ(AnimationCurve::Linear(2, 7, 2, 9).Evaluate(100), 7);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    // NaN compares false with every key: it once searched past the last one.
    EXPECT_EQ(line.Evaluate(std::nanf("")), 10);
    EXPECT_EQ(AnimationCurve::Linear(2, 7, 2, 9).Evaluate(std::nanf("")), 7);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // Slope 2 leaving (0,0), arriving flat at (1,1): h10 term adds s(1-s)^2 * 2.
    AnimationCurve curve({Keyframe(1, 1, 0, 0), Keyframe(0, 0, 0, 2)});  // out of order on purpose
    EXPECT_EQ(curve.Keys().front().time, 0);
    // Halfway, the flat curve gives 0.5 and the leaving slope adds 0.5 * 0.25 * 2 = 0.25.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f + 0.25f);

    // The returned index is the place in time order, here after the keys at 0 and 1.
    const std::size_t at = curve.AddKey(Keyframe(2, 5, Mathf::Infinity, 0));
    EXPECT_EQ(at, 2u);
    // The segment holds the value of its left key until the right key's time is reached.
    EXPECT_EQ(curve.Evaluate(1.9f), 1);  // infinite tangent: a step
    EXPECT_EQ(curve.Evaluate(2), 5);
    curve.RemoveKey(2);
    // With the third key gone, the key at time 1 is last again, and its value holds from there on.
    EXPECT_EQ(curve.Evaluate(5), 1);
}

}  // namespace
}  // namespace Engine
