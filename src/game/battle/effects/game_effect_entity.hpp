// The base of the battle's effect entities (the gold and gem items flying to the HUD): made by
// the effect factory and handed back to it when done.
#pragma once

#include "game/battle/game_behavior.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class GameEffectEntityFactory;

class GameEffectEntity : public GameBehavior {
  TW_REGISTER_CLASS(GameEffectEntity, GameBehavior)

 public:
  // Outlives its entities (the content owns it); without one the entity destroys its object.
  GameEffectEntityFactory* originFactory = nullptr;
  void Recycle() override;
};

}  // namespace tw::game
