// The base of every hero kind: a tile content on a hero slot, updated every frame by the board.
#pragma once

#include <memory>

#include "game/battle/board/game_tile_content.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class HeroDefinition;

class Hero : public GameTileContent {
  TW_REGISTER_CLASS(Hero, GameTileContent)

 public:
  Hero() { type = GameTileContentType::Hero; }

  // Half-width of the square in which targets are picked; each kind overwrites it from its
  // definition when initialised.
  float targetingRange = 1.5f;

  // Called once by the content factory right after the hero is created, before it is moved onto
  // its tile. The base takes the definition's attack range; kinds override and call it.
  virtual void Initialize(const std::shared_ptr<HeroDefinition>& heroDefinition);
};

}  // namespace tw::game
