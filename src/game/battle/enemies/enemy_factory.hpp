// Makes enemies from their definitions: one template per enemy kind, and the range each kind's
// lanes are drawn from.
#pragma once

#include <string>
#include <vector>

#include "game/battle/board/object_factory.hpp"
#include "game/battle/enemies/enemy_type.hpp"
#include "game/battle/float_range.hpp"

namespace tw::game {

class Enemy;
class EnemyDefinition;

struct EnemyTemplateMapping {
  EnemyType type = EnemyType::Skull;
  std::string enemyTemplate;  // the registered template whose root is an Enemy
  // Sideways lane offsets, within -0.4 to 0.4.
  FloatRange pathOffset;
};

class EnemyFactory : public ObjectFactory {
 public:
  using ObjectFactory::ObjectFactory;

  // Set with the content; the first mapping of a kind counts.
  std::vector<EnemyTemplateMapping> mappings;

  // The first mapping whose type is the definition's def_id; null when there is none.
  const EnemyTemplateMapping* FindMapping(int32_t defId) const;
  // A new enemy of the mapped template, initialised from the definition with a lane drawn from
  // the mapping's range; null when no mapping or template makes one.
  Enemy* Get(const EnemyDefinition& definition);
};

}  // namespace tw::game
