// Enemies from templates, each on a lane of its own.
#include "game/battle/enemies/enemy_factory.hpp"

#include <algorithm>

#include "game/battle/enemies/enemy.hpp"
#include "game/data/enemy_definition.hpp"

namespace tw::game {

// Turns a definition into an enemy: def_id picks a mapping, which names the template and the range
// its lane is drawn from. FindMapping's result points into mappings, so it holds only until that
// vector changes.
const EnemyTemplateMapping* EnemyFactory::FindMapping(int32_t defId) const {
  auto found = std::ranges::find_if(mappings, [defId](const EnemyTemplateMapping& mapping) {
    return static_cast<int32_t>(mapping.type) == defId;
  });
  return found == mappings.end() ? nullptr : &*found;
}

Enemy* EnemyFactory::Get(const EnemyDefinition& definition) {
  const EnemyTemplateMapping* mapping = FindMapping(definition.def_id);
  if (!mapping) return nullptr;
  Enemy* enemy = CreateObjectInstance<Enemy>(mapping->enemyTemplate);
  if (!enemy) return nullptr;
  // Lets Enemy::Recycle hand the enemy back here instead of destroying it itself.
  enemy->originFactory = this;
  enemy->Initialize(definition, mapping->pathOffset.RandomValueInRange(world().random()));
  return enemy;
}

}  // namespace tw::game
