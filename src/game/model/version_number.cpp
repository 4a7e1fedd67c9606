// Parsing dotted version texts into comparable numbers.
#include "game/model/version_number.hpp"

#include <charconv>
#include <limits>
#include <vector>

namespace tw::game {
namespace {

// Exclusive bound for minor and patch, matching the three decimal digits each of them gets in the
// combined number.
constexpr int64_t kPartLimit = 1000;
constexpr size_t kParts = 3;
constexpr std::string_view kSpace = " \t\n\r\f\v";

// There is one part more than there are dots, so an empty text gives one empty part. The parts are
// views into `text` and live only as long as it does.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) return parts;
    // After a trailing dot this equals the text's size, and the next round adds an empty last
    // part: "1.2." gives "1", "2" and "".
    start = dot + 1;
  }
}

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// A signed decimal 32-bit integer, with a "+" allowed as well as a "-".
std::optional<int32_t> ParseInt32(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars accepts "-" but not "+", so the plus is stripped by hand; without this test "+-5"
    // would read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "3b" yields 3 and only the end
  // position reveals the rest.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int32_t> ParseVersionNumber(std::string_view text, std::string& error) {
  std::vector<std::string_view> parts = SplitAtDots(text);
  if (parts.size() < kParts) {
    error = "fewer than three parts";
    return std::nullopt;
  }
  int64_t part[kParts] = {};
  for (size_t i = 0; i < kParts; ++i) {
    std::optional<int32_t> value = ParseInt32(parts[i]);
    if (!value) {
      error = "part \"" + std::string(parts[i]) + "\" is not an integer";
      return std::nullopt;
    }
    if (*value < 0) {
      error = "part " + std::to_string(*value) + " is negative";
      return std::nullopt;
    }
    // Major is exempt because nothing stands above it to overlap.
    if (i > 0 && *value >= kPartLimit) {
      error = "part " + std::to_string(*value) + " is 1000 or more and would overlap";
      return std::nullopt;
    }
    part[i] = *value;
  }
  // "2.15.3" gives 2000000 + 15000 + 3 = 2015003. The 64-bit parts keep the product from
  // overflowing before the range check; "2147.483.647" is the largest version that passes.
  const int64_t number = part[0] * 1000000 + part[1] * 1000 + part[2];
  if (number > std::numeric_limits<int32_t>::max()) {
    error = "the version number does not fit 32 bits";
    return std::nullopt;
  }
  return static_cast<int32_t>(number);
}

}  // namespace tw::game
