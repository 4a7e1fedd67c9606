// Numbers as the screens write them, the same in every locale ("." is the decimal point).
#pragma once

#include <string>

namespace tw::game {

// At most 7 significant digits without trailing zeros, so single-precision products read as the
// player expects: 0.05f × 100 gives "5", 1.5f × 100 gives "150", 0.125f gives "0.125". From
// 10^7 on, and below 10^-4, the exponent form ("1.234568e+07"). Negative zero reads "0".
std::string GeneralNumberText(float value);

// Fixed-point with exactly two decimals: 12.3456 gives "12.35", 3 gives "3.00".
std::string FixedTwoDecimalsText(float value);

}  // namespace tw::game
