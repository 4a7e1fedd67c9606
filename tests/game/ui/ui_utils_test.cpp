// Number texts as the HUD shows them.
#include "game/ui/ui_utils.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tw::game {
namespace {

// Feeds decimal strings to FormatNumberString and GetSuffixForNumber, so numbers far longer than
// the built-in integers hold can be tried. Up to four digits pass unchanged. From five on, digits
// are grouped in threes from the right, the group count picks the suffix, and the next three
// digits follow the point, cut off: "1999999" gives "1.999M", not "2.000M".
struct FormatCase {
  std::string number;
  std::string shown;
};

TEST(UIUtilsTest, ShortensByDigitGroupsAndCutsWithoutRounding) {
  const FormatCase cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"1000", "1000"},
      {"9999", "9999"},
      {"10000", "10.000K"},
      {"12345", "12.345K"},
      {"99999", "99.999K"},
      {"123456", "123.456K"},
      {"999999", "999.999K"},
      {"1000000", "1.000M"},
      {"1234567", "1.234M"},
      {"1999999", "1.999M"},
      {"123456789", "123.456M"},
      {"1234567890", "1.234B"},
      {"12345678901", "12.345B"},
      {"1234567890123", "1.234t"},
      {"-12345", "-12.345K"},
      {"-1234567", "-1.234M"},
  };
  for (const auto& [number, shown] : cases)
    EXPECT_EQ(UIUtils::FormatNumberString(number), shown) << number;
}

TEST(UIUtilsTest, SuffixTableEndsInExclamationMarks) {
  const std::string sixtySix(66, '7');   // group 21
  const std::string sixtyNine(69, '7');  // group 22, the last of the table
  // (70 - 1) / 3 is group 23, one past the table, so the suffix becomes "!!".
  const std::string seventy(70, '7');
  EXPECT_EQ(UIUtils::GetSuffixForNumber(sixtySix), "v");
  EXPECT_EQ(UIUtils::GetSuffixForNumber(sixtyNine), "c");
  EXPECT_EQ(UIUtils::FormatNumberString(sixtyNine), "777.777c");
  EXPECT_EQ(UIUtils::FormatNumberString(seventy), "7.777!!");
  // 499 / 3 is 166, which leaves 500 - 498 = 2 digits before the point.
  EXPECT_EQ(UIUtils::FormatNumberString(std::string(500, '1')), "11.111!!");
  // Each length is the shortest of its group: 4 digits open group 1, 61 open group 20.
  const std::pair<int, std::string_view> groups[] = {
      {4, "K"},   {7, "M"},   {10, "B"},  {13, "t"},  {16, "q"}, {19, "Q"}, {22, "s"},
      {25, "S"},  {28, "o"},  {31, "n"},  {34, "d"},  {37, "U"}, {40, "D"}, {43, "T"},
      {46, "Qt"}, {49, "Qd"}, {52, "Sd"}, {55, "St"}, {58, "O"}, {61, "N"}};
  for (const auto& [length, suffix] : groups)
    EXPECT_EQ(UIUtils::GetSuffixForNumber(std::string(length, '1')), suffix) << length;
}

}  // namespace
}  // namespace tw::game
