// The base of the battle's short-lived combat entities: shells, their shadows and explosions.
#pragma once

#include "game/battle/game_behavior.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class WarFactory;

class WarEntity : public GameBehavior {
  TW_REGISTER_CLASS(WarEntity, GameBehavior)

 public:
  // The factory that made this entity; it outlives its entities (the content assembly owns it).
  WarFactory* originFactory = nullptr;

  // Hands the entity back to its factory; without one its object is simply destroyed.
  void Recycle() override;
};

}  // namespace tw::game
