// A range of floats to draw random values from, and the editor slider limits for one.
#pragma once

#include <algorithm>

#include "engine/random.hpp"

namespace tw::game {

struct FloatRange {
  // min = max = value.
  explicit FloatRange(float value = 0) : min(value), max(value) {}
  // A max below min becomes min.
  FloatRange(float minValue, float maxValue) : min(minValue), max(std::max(minValue, maxValue)) {}

  float Min() const { return min; }
  float Max() const { return max; }
  // Uniform between min and max, both ends included.
  float RandomValueInRange(engine::Random& random) const { return random.Range(min, max); }

  float min;
  float max;
};

// The slider limits of a FloatRange setting; the same rule as the range itself.
struct FloatRangeSliderAttribute {
  FloatRangeSliderAttribute(float minValue, float maxValue)
      : Min(minValue), Max(std::max(minValue, maxValue)) {}
  float Min;
  float Max;
};

}  // namespace tw::game
