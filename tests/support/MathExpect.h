/*
 * Compares each component separately, so one wrong vector can report several failures and the test
 * continues; the tolerance is absolute, so by default 1.00005 matches 1 but 1.001 does not.
 */
#pragma once
// Component-wise closeness checks for the engine's vector types.
#include <gtest/gtest.h>

#include "engine/core/MathTypes.h"

namespace Engine::Testing {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace Engine::Testing
