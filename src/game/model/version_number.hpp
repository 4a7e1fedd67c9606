// Version texts as numbers: "major.minor.patch" → major × 1000000 + minor × 1000 + patch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw::game {

// Each of the first three parts, split at ".", is a decimal integer with optional white space
// around it; later parts are ignored. Minor and patch must be below 1000 (larger ones would
// overlap the next part: 1.1000.0 would equal 2.0.0), no part may be negative and the number must
// fit 32 bits. Otherwise no number, and `error` says why.
std::optional<int32_t> ParseVersionNumber(std::string_view text, std::string& error);

}  // namespace tw::game
