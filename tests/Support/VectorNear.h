#pragma once
// Comparison of 3D vectors within a tolerance, for EXPECT_TRUE(VectorNear(actual, expected)) << ...;
// a failure names both vectors.

#include <cmath>

#include <fmt/format.h>
#include <glm/ext/vector_float3.hpp>
#include <gtest/gtest.h>

inline ::testing::AssertionResult VectorNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i) {
        if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << fmt::format("({}, {}, {}) is not within {} of ({}, {}, {})", actual.x, actual.y, actual.z,
                                  tolerance, expected.x, expected.y, expected.z);
        }
    }
    return ::testing::AssertionSuccess();
}
