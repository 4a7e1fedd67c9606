// An effect entity going back to its factory.
#include "game/battle/effects/game_effect_entity.hpp"

#include "game/battle/effects/game_effect_entity_factory.hpp"
#include "game/battle/recycle_to_origin.hpp"

namespace tw::game {

void GameEffectEntity::Recycle() { RecycleToOrigin(originFactory, *this); }

}  // namespace tw::game
