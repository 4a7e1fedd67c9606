// An effect entity going back to its factory.
#include "game/battle/effects/game_effect_entity.hpp"

#include "engine/world.hpp"
#include "game/battle/effects/game_effect_entity_factory.hpp"

namespace tw::game {

void GameEffectEntity::Recycle() {
  if (originFactory)
    originFactory->Reclaim(*this);
  else
    world().Destroy(object());
}

}  // namespace tw::game
