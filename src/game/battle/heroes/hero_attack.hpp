// The animator parameter through which every hero kind shows that it attacks.
#pragma once

#include <string_view>

namespace tw::game {

// A bool on continuous heroes (true while they hold a target), a trigger on fixed-rate heroes
// (set at each shot).
inline constexpr std::string_view kAttackParameter = "attack";

}  // namespace tw::game
