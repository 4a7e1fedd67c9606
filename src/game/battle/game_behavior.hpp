// The base of every simulated battle entity: enemies, shells, shadows, explosions, drop items.
#pragma once

#include "engine/component.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class GameBehavior : public engine::Component {
  TW_REGISTER_CLASS(GameBehavior, engine::Component)

 public:
  // One frame of the entity, called by the battle controller in its fixed order. False once the
  // entity has recycled itself; the collection then drops it.
  virtual bool GameUpdate() { return true; }
  // Gives the entity back to the factory that made it.
  virtual void Recycle() = 0;
};

}  // namespace tw::game
