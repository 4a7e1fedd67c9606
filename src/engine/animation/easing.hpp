// Easing curves that shape the value between two keyframes (and the UI's eased scrolling).
#pragma once

#include <algorithm>

namespace tw::engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  Step,  // holds the start value until the end of the segment
};

namespace detail {
constexpr float Pow(float base, int exponent) {
  float result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}
constexpr float EaseIn(float t, int power) { return Pow(t, power); }
constexpr float EaseOut(float t, int power) { return 1 - Pow(1 - t, power); }
// The two halves of an ease-in-out meet at (0.5, 0.5): 2^(p-1) t^p, then its mirror image.
constexpr float EaseInOut(float t, int power) {
  return t < 0.5f ? Pow(2, power - 1) * Pow(t, power) : 1 - Pow(-2 * t + 2, power) / 2;
}
}  // namespace detail

// The eased progress at `t`, which is clamped to [0, 1]; every curve maps 0 to 0 and 1 to 1.
constexpr float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return detail::EaseIn(t, 2);
    case Ease::OutQuad:
      return detail::EaseOut(t, 2);
    case Ease::InOutQuad:
      return detail::EaseInOut(t, 2);
    case Ease::InCubic:
      return detail::EaseIn(t, 3);
    case Ease::OutCubic:
      return detail::EaseOut(t, 3);
    case Ease::InOutCubic:
      return detail::EaseInOut(t, 3);
    case Ease::InQuint:
      return detail::EaseIn(t, 5);
    case Ease::OutQuint:
      return detail::EaseOut(t, 5);
    case Ease::InOutQuint:
      return detail::EaseInOut(t, 5);
    case Ease::Step:
      return t < 1 ? 0.0f : 1.0f;
  }
  return t;
}

}  // namespace tw::engine
