// The hero kinds a hero definition's def_id names; cheap to include.
#pragma once

#include <cstdint>

namespace tw::game {

// Hero definition ids are these values; the content factory's table maps each to a template.
enum class HeroType : int32_t {
  Warrior_1 = 1,
  Assassin_1 = 2,
  Hunter_1 = 3,
  Mage_1 = 4,
  Buffer_1 = 5,
  Support_1 = 6,
};

}  // namespace tw::game
