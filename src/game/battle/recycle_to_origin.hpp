// How every pooled battle kind (tile contents, enemies, combat and effect entities) goes back to
// the factory that made it: one rule, so the kinds cannot drift apart.
#pragma once

#include "engine/world.hpp"

namespace tw::game {

// Hands `entity` to `originFactory`; an entity without one (placed by hand, or made by a test)
// has its object destroyed instead.
template <typename TFactory, typename TEntity>
void RecycleToOrigin(TFactory* originFactory, TEntity& entity) {
  if (originFactory)
    originFactory->Reclaim(entity);
  else
    entity.world().Destroy(entity.object());
}

}  // namespace tw::game
