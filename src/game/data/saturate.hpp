// Battle numbers that leave the 32-bit range stop at its ends instead of wrapping.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tw::game {

inline int32_t SaturateToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// The single-precision ceiling, then clamped; a value that is not a number counts as 0, since no
// count can be made of it.
inline int32_t SaturatingCeilToInt32(float value) {
  if (std::isnan(value)) return 0;
  const float ceiling = std::ceil(value);
  // 2^31 is exact in float; everything at or beyond it is out of range.
  if (ceiling >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (ceiling <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ceiling);
}

}  // namespace tw::game
