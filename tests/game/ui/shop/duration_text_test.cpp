// The video offer's cool-down as its time label shows it.
#include "game/ui/shop/duration_text.hpp"

#include <gtest/gtest.h>

namespace tw::game {
namespace {

TEST(DurationTextTest, HoursMinutesSecondsAndDaysFromOneDayOn) {
  struct Case {
    int64_t seconds;
    const char* shown;
  };
  for (const Case& c :
       {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{300, "00:05:00"}, Case{3599, "00:59:59"},
        Case{3600, "01:00:00"}, Case{86399, "23:59:59"}, Case{86400, "1.00:00:00"},
        Case{93784, "1.02:03:04"}, Case{12 * 86400 + 5, "12.00:00:05"}, Case{-5, "00:00:00"}})
    EXPECT_EQ(DurationText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace tw::game
