// Short texts for long numbers: gold is an arbitrary-precision integer, and a counter on a phone
// has room for a handful of characters.
#pragma once

#include <string>
#include <string_view>

namespace tw::game {

struct UIUtils {
  // The decimal text of an integer, shortened to at most three leading digits, a point, three
  // more digits (cut, never rounded) and a magnitude suffix: 12345 → "12.345K",
  // 1234567 → "1.234M". Texts of fewer than five characters stay as they are; texts too long
  // for the suffix table end in "!!". The length alone decides, so a minus sign counts.
  static std::string FormatNumberString(std::string_view number);

  // The suffix for a number text of this many characters: "K" for 4 to 6, "M" for 7 to 9, …
  static std::string_view GetSuffixForNumber(std::string_view number);
};

}  // namespace tw::game
