// Letter case of ASCII text such as keywords, schemes and level names; other bytes pass through,
// whatever the process's locale.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tw::engine {

inline char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
  return lower;
}

}  // namespace tw::engine
