// Culture-independent number texts of the screens, through fmt (which ignores the locale).
#include "game/ui/number_text.hpp"

#include <fmt/format.h>

namespace tw::game {

std::string GeneralNumberText(float value) {
  if (value == 0.0f) return "0";  // also -0
  return fmt::format("{:.7g}", value);
}

std::string FixedTwoDecimalsText(float value) {
  std::string text = fmt::format("{:.2f}", value);
  return text == "-0.00" ? "0.00" : text;
}

}  // namespace tw::game
