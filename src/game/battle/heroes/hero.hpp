// The base of every hero kind: a tile content on a hero slot, updated every frame by the board.
#pragma once

#include <memory>

#include "engine/ref.hpp"
#include "game/battle/board/game_tile_content.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class HeroDefinition;
class TargetPoint;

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

  // Picks a random walking enemy in the square of half-width targetingRange round the hero (up
  // to targetingRange × √2 away in its corners). True when one was found; `target` is cleared
  // otherwise.
  bool AcquireTarget(engine::Ref<TargetPoint>& target);
  // True while the target walks within targetingRange + 0.125 × its Scale. A target that is no
  // longer walking gives false and stays in `target` (acquiring anew overwrites it); one that
  // walked out of the circle is cleared; a recycled one reads as none.
  bool TrackTarget(engine::Ref<TargetPoint>& target);
};

}  // namespace tw::game
