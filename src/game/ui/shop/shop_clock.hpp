// The clocks of the video offer's cool-down: the wall clock as UTC ticks (100 ns since the start
// of year 1), which the game model keeps, and the steady clock, which setting the wall clock
// back cannot move. Tests set their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace tw::game {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
// The ticks of 1970-01-01T00:00:00Z.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct ShopClock {
  std::function<int64_t()> utcTicks;
  std::function<std::chrono::steady_clock::time_point()> steady;

  // The machine's clocks.
  static ShopClock System();
};

}  // namespace tw::game
