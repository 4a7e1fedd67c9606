// Handing a combat entity back to the factory that made it.
#include "game/battle/war/war_entity.hpp"

#include "game/battle/recycle_to_origin.hpp"
#include "game/battle/war/war_factory.hpp"

namespace tw::game {

void WarEntity::Recycle() { RecycleToOrigin(originFactory, *this); }

}  // namespace tw::game
