// The screens' number texts: general floats with at most 7 significant digits, fixed two
// decimals, the same in every locale.
#include "game/ui/number_text.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace tw::game {
namespace {

struct GeneralCase {
  float value;
  const char* text;
};

TEST(NumberText, GeneralTextHasAtMostSevenSignificantDigitsAndNoTrailingZeros) {
  const GeneralCase cases[] = {
      {0.05f * 1 * 100, "5"},  // single-precision product, not 5.0000001
      {1.5f * 100, "150"},
      {0.3f * 100, "30"},
      {0.04f * 3, "0.12"},
      {1.25f, "1.25"},
      {0.125f, "0.125"},
      {1.0f / 3.0f, "0.3333333"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568e+07"},
      {-2.5f, "-2.5"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {0.0001f, "0.0001"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralNumberText(c.value), c.text) << c.text;
}

TEST(NumberText, FixedTextHasExactlyTwoDecimals) {
  const GeneralCase cases[] = {
      {12.3456f, "12.35"}, {3.0f, "3.00"},       {0.006f, "0.01"}, {-1.239f, "-1.24"},
      {-0.001f, "0.00"},   {1234.5f, "1234.50"}, {0.0f, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedTwoDecimalsText(c.value), c.text) << c.text;
}

TEST(NumberText, TextsIgnoreTheLocale) {
  // A locale with a decimal comma, when the machine has one; "C" otherwise.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  std::string saved = previous ? previous : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(GeneralNumberText(1.25f), "1.25");
  EXPECT_EQ(FixedTwoDecimalsText(12.3456f), "12.35");
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace tw::game
