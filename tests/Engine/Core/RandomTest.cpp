/*
 * Checks the seeded generator: equal seeds repeat a sequence, pinned values hold it fixed, and
 * ranges keep to their bounds. RandomSource objects carry their own state, while the Random
 * functions share one source for the process, which Runtime::ResetForTests puts back to its
 * default seed.
 */
#include "Engine/Core/Random.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Support/RuntimeFixture.h"

using namespace Engine;

class RandomTest : public RuntimeFixture {};

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
    RandomSource a(1234);
    RandomSource b(1234);
    RandomSource c(1235);
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
    std::vector<std::uint32_t> third;
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.NextUInt());
        second.push_back(b.NextUInt());
        third.push_back(c.NextUInt());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
}

TEST_F(RandomTest, KnownSequencesArePinned) {
    // Pinned so that a change of generator (and with it every seeded replay) cannot go unnoticed.
    RandomSource zero(0);
    EXPECT_EQ(zero.Range(0, 1000), 422);
    EXPECT_EQ(zero.Range(0, 1000), 73);
    EXPECT_EQ(zero.Range(0, 1000), 854);
    RandomSource other(20240601);
    EXPECT_EQ(other.NextUInt(), 251389576u);
    EXPECT_EQ(other.NextUInt(), 1050592753u);
    EXPECT_FLOAT_EQ(other.Value(), 0.557223141f);
    // The shared source must give the same first value as a RandomSource with the same seed, here
    // 422.
    Random::SetSeed(0);
    EXPECT_EQ(Random::Range(0, 1000), 422);
}

TEST_F(RandomTest, IntegerRangesExcludeTheMaximum) {
    struct Case {
        int min;
        int max;
    };
    // The last case spans more values than an int can count, so a width computed as max - min in
    // int would overflow.
    const Case cases[] = {
        {0, 1}, {0, 2}, {-5, 5}, {10, 13}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    RandomSource source(7);
    for (const auto& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int value = source.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
        }
    }
    // An empty or reversed range returns its minimum.
    EXPECT_EQ(source.Range(4, 4), 4);
    EXPECT_EQ(source.Range(9, 3), 9);
}

TEST_F(RandomTest, SmallIntegerRangesHitEveryValue) {
    RandomSource source(3);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 6000; ++i) {
        ++counts[static_cast<std::size_t>(source.Range(0, 6))];
    }
    // 6000 draws over six values average 1000 each, and the bounds allow 200 either way. The seed
    // is fixed, so the counts are the same on every run.
    for (int count : counts) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
}

TEST_F(RandomTest, FloatValuesStayWithinBothEnds) {
    RandomSource source(11);
    for (int i = 0; i < 10000; ++i) {
        const float value = source.Value();
        ASSERT_GE(value, 0.0f);
        // Value may reach 1.0 itself, whereas NextDouble must stay below it.
        ASSERT_LE(value, 1.0f);
        const float ranged = source.Range(-2.0f, 3.0f);
        ASSERT_GE(ranged, -2.0f);
        ASSERT_LE(ranged, 3.0f);
        const double unit = source.NextDouble();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
    }
    // Bounds that are not finite give a defined result: 0 for a NaN minimum, the minimum for an
    // infinite maximum.
    EXPECT_EQ(source.Range(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.0f);
    EXPECT_EQ(source.Range(2.0f, std::numeric_limits<float>::infinity()), 2.0f);
}

TEST_F(RandomTest, TheProcessSourceIsSeededAndResetBetweenTests) {
    Random::SetSeed(42);
    EXPECT_EQ(Random::Seed(), 42u);
    const float first = Random::Value();
    // Setting the same seed again restarts the sequence, so the first value comes back.
    Random::SetSeed(42);
    EXPECT_EQ(Random::Value(), first);
    Runtime::ResetForTests();
    EXPECT_EQ(Random::Seed(), Random::DefaultSeed);
}
