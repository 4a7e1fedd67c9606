// What a stage will send: every enemy kind of its waves' spawn sequences and how many of it, as
// the start popup lists them before the stage begins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::game {

class DefinitionsManager;
class StageDefinition;

struct StageEnemyCount {
  int32_t enemyDefId = 0;
  std::string name;  // the enemy's name, or "Enemy {id}" when it is not defined
  int32_t count = 0;
};

// In the order each kind first comes; empty when the stage's waves cannot be read. The same
// waves and sequences the stage plays (each wave id once per place in the stage's list).
std::vector<StageEnemyCount> CountStageEnemies(const StageDefinition& stage,
                                               const DefinitionsManager& definitions);

// "8 Skull, 4 Eye" (the counts of CountStageEnemies); empty without any.
std::string DescribeStageEnemies(const std::vector<StageEnemyCount>& counts);

}  // namespace tw::game
