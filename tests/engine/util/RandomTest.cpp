/*
 * Holds the seeded generator to exact output for one seed, to int ranges without their upper end,
 * to float ranges with both ends, and to points in and on unit shapes. Generators start from fixed
 * seeds, so the statistical bounds meet the same draws on every run. The last test drives the
 * shared static instance and resets it before and after, so that its state does not leak into
 * other tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/util/Random.h"

namespace Engine {
namespace {

TEST(Random, SeedFixesTheSequenceOnEveryPlatform) {
    // Golden values: the web build must produce exactly these too.
    Random rng(42);
    EXPECT_EQ(rng.NextUInt64(), 0xe6c71559e2525f98ull);
    EXPECT_EQ(rng.NextUInt64(), 0xb058533f2de1e247ull);
    EXPECT_EQ(rng.NextUInt64(), 0xb9ce3f9922d00c78ull);

    // A fresh generator, because the draws above have advanced the first; this list also pins how
    // raw output maps to an int range.
    Random ints(42);
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i) drawn.push_back(ints.NextRange(0, 100));
    EXPECT_EQ(drawn, (std::vector<int>{4, 67, 96, 35, 8, 38}));

    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.NextValue();
        EXPECT_EQ(x, b.NextValue());
        differs |= x != c.NextValue();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesMaxAndIsEven) {
    Random rng(1);
    int counts[5] = {};
    for (int i = 0; i < 5000; ++i) {
        // The bounds are asserted, not just expected, because v - 10 indexes counts.
        const int v = rng.NextRange(10, 15);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 15);
        ++counts[v - 10];
    }
    // 5000 draws over 5 values average 1000 each with a standard deviation near 28, so 150 leaves
    // wide room.
    for (int count : counts) EXPECT_NEAR(count, 1000, 150);

    EXPECT_EQ(rng.NextRange(3, 3), 3);
    EXPECT_EQ(rng.NextRange(5, 2), 5);
    EXPECT_EQ(rng.NextRange(-1, 0), -1);
    // The span from INT_MIN to INT_MAX is 2^32 - 1, too large for an int.
    for (int i = 0; i < 100; ++i) {
        const int wide = rng.NextRange(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(Random::ToUnitFloat(0), 0.0f);
    EXPECT_EQ(Random::ToUnitFloat(~0ull), 1.0f);
    EXPECT_EQ(Random::ToUnitFloat(0xFFFFFF0000000000ull), 1.0f);  // only the top 24 bits count
    // The top 24 bits here are 0xFFFFFE, one step below the largest.
    EXPECT_LT(Random::ToUnitFloat(0xFFFFFE0000000000ull), 1.0f);

    Random rng(2);
    float lowest = 10, highest = -10, sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = rng.NextRange(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += rng.NextValue();
    }
    // The last 0.01 of a range 5 wide should catch about 20 of 10000 draws.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 2.99f);
    EXPECT_NEAR(sum / 10000, 0.5f, 0.02f);

    EXPECT_EQ(rng.NextRange(4.5f, 4.5f), 4.5f);
    for (int i = 0; i < 100; ++i) {
        const float reversed = rng.NextRange(3.0f, 1.0f);
        EXPECT_GE(reversed, 1.0f);
        EXPECT_LE(reversed, 3.0f);
    }
}

TEST(Random, PointsInAndOnTheUnitShapes) {
    Random rng(3);
    bool outsideHalf = false;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 c = rng.NextInsideUnitCircle();
        const Vector3 s = rng.NextInsideUnitSphere();
        const Vector3 on = rng.NextOnUnitSphere();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        ASSERT_LE(glm::dot(s, s), 1.0f);
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        outsideHalf |= glm::dot(s, s) > 0.25f && c.x < 0 && on.z < 0;
    }
    EXPECT_TRUE(outsideHalf);
}

TEST(Random, DefaultInstanceResetsAndReplays) {
    Random::ResetForTests();
    Random reference(Random::kTestSeed);
    EXPECT_EQ(Random::Range(0, 1000), reference.NextRange(0, 1000));
    EXPECT_EQ(Random::Value(), reference.NextValue());

    Random::InitState(99);
    // Saved before the two draws, which must then be repeated in the same order to match.
    const Random::State saved = Random::GetState();
    const float first = Random::Range(0.0f, 10.0f);
    const Vector3 second = Random::OnUnitSphere();
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), first);
    EXPECT_EQ(Random::OnUnitSphere(), second);
    Random::ResetForTests();
}

}  // namespace
}  // namespace Engine
