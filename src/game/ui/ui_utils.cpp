// Number texts with magnitude suffixes.
#include "game/ui/ui_utils.hpp"

#include <fmt/format.h>

#include <array>

namespace tw::game {
namespace {

// Suffixes by digit group: index 1 is thousands.
constexpr std::array<std::string_view, 23> kSuffixes = {"",   "K",  "M",  "B", "t", "q", "Q", "s",
                                                        "S",  "o",  "n",  "d", "U", "D", "T", "Qt",
                                                        "Qd", "Sd", "St", "O", "N", "v", "c"};
// Stands in for a suffix when a text has fewer than 4 characters or more than 69, the last length
// the table covers.
constexpr std::string_view kBeyondTable = "!!";

std::string CreateNumericalFormat(std::string_view leading, std::string_view decimals,
                                  std::string_view suffix) {
  return fmt::format("{}.{}{}", leading, decimals, suffix);
}

// Needs at least three characters, or the subtraction wraps around; FormatNumberString passes only
// 5 or 6.
std::string FormatThousands(std::string_view number) {
  size_t leadingLength = number.size() - 3;
  return CreateNumericalFormat(number.substr(0, leadingLength), number.substr(leadingLength), "K");
}

std::string FormatGeneral(std::string_view number) {
  // Lengths 7, 8 and 9 give 1, 2 and 3 leading digits, and 10 starts again at 1, so "12345678"
  // becomes "12.345M". Shorter texts must not come here, as the unsigned subtraction would wrap.
  size_t leadingLength = (number.size() - 7) % 3 + 1;
  return CreateNumericalFormat(number.substr(0, leadingLength), number.substr(leadingLength, 3),
                               UIUtils::GetSuffixForNumber(number));
}

}  // namespace

std::string_view UIUtils::GetSuffixForNumber(std::string_view number) {
  if (number.empty()) return kBeyondTable;
  // Seven characters give 6 / 3 = 2, which is "M"; six give 5 / 3 = 1, which is "K".
  size_t group = (number.size() - 1) / 3;
  return group >= 1 && group < kSuffixes.size() ? kSuffixes[group] : kBeyondTable;
}

std::string UIUtils::FormatNumberString(std::string_view number) {
  // Four characters stay whole, so "1234" is not shortened although its suffix would be "K".
  if (number.size() < 5) return std::string(number);
  if (number.size() <= 6) return FormatThousands(number);
  return FormatGeneral(number);
}

}  // namespace tw::game
