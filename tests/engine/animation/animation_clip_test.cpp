// Keyframed tracks: clamping outside the keys and the ease of each segment.
#include "engine/animation/animation_clip.hpp"

#include <gtest/gtest.h>

namespace tw::engine {
namespace {

AnimationTrack ThreeKeys() {
  return {.path = "",
          .property = AnimatedProperty::PositionX,
          .keys = {{0.5f, 10, Ease::Linear}, {1.5f, 20, Ease::InQuad}, {2.5f, 0, Ease::Step}}};
}

struct SampleCase {
  float time;
  float expected;
};

class TrackSamples : public ::testing::TestWithParam<SampleCase> {};

TEST_P(TrackSamples, EvaluateAtTime) {
  EXPECT_NEAR(ThreeKeys().Evaluate(GetParam().time), GetParam().expected, 1e-4f)
      << "at " << GetParam().time;
}

INSTANTIATE_TEST_SUITE_P(Keys, TrackSamples,
                         ::testing::Values(SampleCase{-1, 10},    // before the first key: its value
                                           SampleCase{0.5f, 10},  // on a key
                                           SampleCase{1.0f, 15},  // linear half way
                                           SampleCase{1.5f, 20},  // the middle key
                                           SampleCase{2.0f, 15},  // InQuad: 20 + (0 - 20) * 0.25
                                           SampleCase{2.5f, 0},   // the last key
                                           SampleCase{9.0f, 0}));  // after the last key: its value

TEST(AnimationTrack, StepKeyHoldsItsValueUntilTheNextKey) {
  AnimationTrack track{.keys = {{0, 1, Ease::Step}, {1, 5}}};
  EXPECT_FLOAT_EQ(track.Evaluate(0.999f), 1);
  EXPECT_FLOAT_EQ(track.Evaluate(1), 5);
}

TEST(AnimationTrack, OneKeyIsConstantAndNoKeysReadZero) {
  EXPECT_FLOAT_EQ((AnimationTrack{.keys = {{0.3f, 7}}}).Evaluate(5), 7);
  EXPECT_FLOAT_EQ(AnimationTrack{}.Evaluate(1), 0);
}

}  // namespace
}  // namespace tw::engine
