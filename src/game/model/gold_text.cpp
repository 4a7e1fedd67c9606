// Reading and writing gold amounts as base-10 text.
#include "game/model/gold_text.hpp"

#include <algorithm>

namespace tw::game {

std::string GoldText(const mpz_class& gold) { return gold.get_str(10); }

std::optional<mpz_class> ParseGoldText(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  // GMP's own reader skips white space inside the number; the save's text must be exact.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return mpz_class(std::string(text), 10);
}

}  // namespace tw::game
