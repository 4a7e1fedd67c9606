// Durations in hours, minutes and seconds, with a leading day count from one day on.
#include "game/ui/shop/duration_text.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace tw::game {

std::string DurationText(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  int64_t days = seconds / 86400;
  int64_t hours = seconds / 3600 % 24;
  int64_t minutes = seconds / 60 % 60;
  std::string clock = fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds % 60);
  return days > 0 ? fmt::format("{}.{}", days, clock) : clock;
}

}  // namespace tw::game
