// The enemy kinds; an enemy definition's def_id is one of these values.
#pragma once

#include <cstdint>

namespace tw::game {

// There is no value 0: the enemy factory matches definitions to templates by these numbers.
enum class EnemyType : int32_t {
  Skull = 1,
  CoolSkull = 2,
  Eye = 3,
  Ghost = 4,
  OrcWeak = 5,
  OrcMid = 6,
  OrcStrong = 7,
  SkeleWeak = 8,
  SkeleMid = 9,
  SkeleStrong = 10,
  SkeleCook = 11,
  SkeleBomb = 12,
  SkeleMage = 13,
  Slime = 14,
  MushroomSmallBlue = 15,
  MushroomSmallGreen = 16,
  MushroomSmallRed = 17,
  MushroomTallBrown = 18,
  MushroomTallGreen = 19,
};

}  // namespace tw::game
