// Gold amounts as the save file writes them: base-10 integer text with a leading "-" when negative.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

namespace tw::game {

std::string GoldText(const mpz_class& gold);

// Exactly an optional "-" and one or more decimal digits; anything else (white space, a "+",
// a fraction, an empty text) is no amount.
std::optional<mpz_class> ParseGoldText(std::string_view text);

}  // namespace tw::game
