/*
 * Compares every easing curve with a table of expected values, then checks how Evaluate treats
 * time outside 0 to 1 and custom shape parameters. The table and the engine's list of eases are
 * compared in size first, so a newly added ease fails until it gets a row.
 */
#include "Engine/Tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

struct EaseRow {
    Ease ease;
    // The order must match Times in the test that reads it, since the two are paired by index. For
    // OutQuad the second entry is 1 - 0.75^2 = 0.4375. Values may leave the 0 to 1 range between
    // the ends, as the Back and Elastic rows do.
    std::array<double, 4> expected; // at 0, 0.25, 0.5 and 1
};

// Worked out by hand from the textbook forms of each curve (several in their expanded algebraic
// form), so a slip in the engine's own arrangement of the formulas shows here.
constexpr EaseRow Rows[] = {
    {Ease::Linear, {0.0, 0.25, 0.5, 1.0}},
    {Ease::InSine, {0.0, 0.076120467488713, 0.292893218813452, 1.0}},
    {Ease::OutSine, {0.0, 0.38268343236509, 0.707106781186547, 1.0}},
    {Ease::InOutSine, {0.0, 0.146446609406726, 0.5, 1.0}},
    {Ease::InQuad, {0.0, 0.0625, 0.25, 1.0}},
    {Ease::OutQuad, {0.0, 0.4375, 0.75, 1.0}},
    {Ease::InOutQuad, {0.0, 0.125, 0.5, 1.0}},
    {Ease::InCubic, {0.0, 0.015625, 0.125, 1.0}},
    {Ease::OutCubic, {0.0, 0.578125, 0.875, 1.0}},
    {Ease::InOutCubic, {0.0, 0.0625, 0.5, 1.0}},
    {Ease::InQuart, {0.0, 0.00390625, 0.0625, 1.0}},
    {Ease::OutQuart, {0.0, 0.68359375, 0.9375, 1.0}},
    {Ease::InOutQuart, {0.0, 0.03125, 0.5, 1.0}},
    {Ease::InQuint, {0.0, 0.0009765625, 0.03125, 1.0}},
    {Ease::OutQuint, {0.0, 0.7626953125, 0.96875, 1.0}},
    {Ease::InOutQuint, {0.0, 0.015625, 0.5, 1.0}},
    {Ease::InExpo, {0.0, 0.00552427172802, 0.03125, 1.0}},
    {Ease::OutExpo, {0.0, 0.823223304703363, 0.96875, 1.0}},
    {Ease::InOutExpo, {0.0, 0.015625, 0.5, 1.0}},
    {Ease::InCirc, {0.0, 0.031754163448146, 0.133974596215561, 1.0}},
    {Ease::OutCirc, {0.0, 0.661437827766148, 0.866025403784439, 1.0}},
    {Ease::InOutCirc, {0.0, 0.066987298107781, 0.5, 1.0}},
    {Ease::InElastic, {0.0, -0.00552427172802, -0.015625, 1.0}},
    {Ease::OutElastic, {0.0, 0.911611652351682, 1.015625, 1.0}},
    {Ease::InOutElastic, {0.0, 0.011969444423734, 0.5, 1.0}},
    {Ease::InBack, {0.0, -0.0641365625, -0.0876975, 1.0}},
    {Ease::OutBack, {0.0, 0.8174096875, 1.0876975, 1.0}},
    {Ease::InOutBack, {0.0, -0.09968184375, 0.5, 1.0}},
    {Ease::InBounce, {0.0, 0.02734375, 0.234375, 1.0}},
    {Ease::OutBounce, {0.0, 0.47265625, 0.765625, 1.0}},
    {Ease::InOutBounce, {0.0, 0.1171875, 0.5, 1.0}},
};

TEST(EaseTest, EveryCurveMatchesItsFormulaAtFourPoints) {
    ASSERT_EQ(std::size(Rows), std::size(AllEases)) << "every ease needs a row";
    constexpr double Times[] = {0.0, 0.25, 0.5, 1.0};
    for (const auto& row : Rows) {
        for (std::size_t i = 0; i < 4; ++i) {
            // The tolerance is absolute, so it holds equally for rows whose expected value is
            // exactly zero.
            EXPECT_NEAR(Evaluate(row.ease, Times[i]), row.expected[i], 1e-12)
                << ToString(row.ease) << " at " << Times[i];
        }
    }
}

TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
    for (const Ease ease : AllEases) {
        EXPECT_DOUBLE_EQ(Evaluate(ease, -0.5), 0.0) << ToString(ease);
        EXPECT_DOUBLE_EQ(Evaluate(ease, 1.5), 1.0) << ToString(ease);
        // NaN fails every ordered comparison, so a plain pair of range checks could let it
        // through; here it has to count as the start of the curve.
        EXPECT_DOUBLE_EQ(Evaluate(ease, std::numeric_limits<double>::quiet_NaN()), 0.0) << ToString(ease);
    }
}

TEST(EaseTest, ShapeParametersChangeBackAndElastic) {
    // Shape fields that are not set keep their defaults, and a call without a shape uses those
    // too. With them OutBack at 0.5 is 1.0876975, as in the table, against 1.25 here.
    EaseShape strong;
    strong.overshoot = 3.0;
    // (t-1)^2 * ((s+1)(t-1) + s) + 1 at t = 0.5 with s = 3: 0.25 * (-2 + 3) + 1.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5, strong), 1.25, 1e-12);

    EaseShape wide;
    // The longer period turns the default's overshoot of 1.015625 at half time into a dip to
    // 0.96875, so the result shows that the period is used.
    wide.period = 0.5;
    // 2^-5 * sin((0.5 - 0.125) * 2pi / 0.5) + 1 = 2^-5 * sin(1.5 pi) + 1.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.5, wide), 1.0 - 1.0 / 32.0, 1e-12);
}

} // namespace
} // namespace Engine
