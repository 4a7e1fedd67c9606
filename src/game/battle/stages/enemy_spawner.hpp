// Where spawn sequences send the enemies they spawn: the battle controller, or a test.
#pragma once

#include <cstdint>

namespace tw::game {

class EnemySpawner {
 public:
  virtual ~EnemySpawner() = default;
  virtual void SpawnEnemy(int32_t enemyDefId) = 0;
};

}  // namespace tw::game
