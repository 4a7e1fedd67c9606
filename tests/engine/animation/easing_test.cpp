// Easing curves: end points, known midpoints, and the shapes the UI relies on.
#include "engine/animation/easing.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::engine {
namespace {

// Checks Evaluate, which maps a curve and a time to a progress value, in two ways. A table of
// cases pins single points of the curves, and two loops check properties that the curves share:
// their end points, their midpoint where symmetric, and that they never fall.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

// The curve is printed as its number, so a failing row can be told from the others.
TEST_P(EaseTable, GivesTheExpectedProgress) {
  const auto& c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
      << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// The in-out curves are sampled on both sides of the middle where the formula changes: InOutQuad
// gives 2 * 0.25^2 = 0.125 early and 1 - 0.5^2 / 2 = 0.875 late. Step stays at 0 until the time
// reaches 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTable,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
        EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
        // 16 t^5 below the middle, 1 - (-2t + 2)^5 / 2 above it.
        EaseCase{Ease::InOutQuint, 0.25f, 16 * std::pow(0.25f, 5.0f)},
        EaseCase{Ease::InOutQuint, 0.8f, 1 - std::pow(0.4f, 5.0f) / 2},
        EaseCase{Ease::Step, 0.99f, 0}, EaseCase{Ease::Step, 1, 1},
        // Outside [0, 1] the progress is clamped.
        EaseCase{Ease::OutCubic, -1, 0}, EaseCase{Ease::InQuad, 2, 1}));

TEST(Ease, EveryCurveRunsFromZeroToOneAndMeetsAtTheMiddleWhenSymmetric) {
  for (Ease ease :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
        Ease::InOutCubic, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::Step}) {
    EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0) << static_cast<int>(ease);
    EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1) << static_cast<int>(ease);
  }
  // Only the in-out curves belong here; InQuad, for one, is at 0.25 by the middle.
  for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuint})
    EXPECT_FLOAT_EQ(Evaluate(ease, 0.5f), 0.5f) << static_cast<int>(ease);
}

TEST(Ease, EveryCurveIsMonotonic) {
  for (Ease ease : {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                    Ease::InOutCubic, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint}) {
    // Starting from 0 also makes the first sample fail if a curve dips below its start.
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
      // The cast keeps the division in floating point; whole numbers would give 0 for each step
      // before the last.
      float value = Evaluate(ease, static_cast<float>(i) / 100);
      // Equal neighbours are accepted, since rounding can make samples on a flat stretch coincide.
      EXPECT_GE(value, previous) << static_cast<int>(ease) << " at step " << i;
      previous = value;
    }
  }
}

}  // namespace
}  // namespace tw::engine
