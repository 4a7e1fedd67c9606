// What every hero takes from its definition.
#include "game/battle/heroes/hero.hpp"

#include "game/data/hero_definition.hpp"

namespace tw::game {

void Hero::Initialize(const std::shared_ptr<HeroDefinition>& heroDefinition) {
  if (heroDefinition) targetingRange = static_cast<float>(heroDefinition->attack_range);
}

}  // namespace tw::game
