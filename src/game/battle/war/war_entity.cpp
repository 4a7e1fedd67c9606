// Handing a combat entity back to the factory that made it.
#include "game/battle/war/war_entity.hpp"

#include "engine/world.hpp"
#include "game/battle/war/war_factory.hpp"

namespace tw::game {

void WarEntity::Recycle() {
  if (originFactory)
    originFactory->Reclaim(*this);
  else
    world().Destroy(object());
}

}  // namespace tw::game
