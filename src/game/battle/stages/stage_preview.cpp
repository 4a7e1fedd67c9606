// Counting a stage's enemies from the definitions, without playing it.
#include "game/battle/stages/stage_preview.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "game/battle/stages/stage_state.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/enemy_definition.hpp"
#include "game/data/stage_definition.hpp"

namespace tw::game {

std::vector<StageEnemyCount> CountStageEnemies(const StageDefinition& stage,
                                               const DefinitionsManager& definitions) {
  std::vector<StageEnemyCount> counts;
  if (!stage.HasReadableWaves()) return counts;
  for (int32_t waveId : stage.waveDefIds()) {
    for (const auto& sequence : GetWave(definitions, waveId).spawnSequences) {
      // Skipping empty sequences here means that no enemy is listed with a count of 0.
      if (!sequence || sequence->amount <= 0) continue;
      // Sequences of the same enemy are merged under its first appearance: 5 of id 1, 4 of id 2,
      // then 3 of id 1 give 8 and 4, in that order.
      auto known = std::find_if(counts.begin(), counts.end(), [&](const StageEnemyCount& entry) {
        return entry.enemyDefId == sequence->enemy_def_id;
      });
      if (known == counts.end()) {
        // The definition is looked up only on first sight; without one, or with an empty name, the
        // entry is called "Enemy" and its id.
        auto enemy = definitions.GetDefinition<EnemyDefinition>(sequence->enemy_def_id);
        counts.push_back({sequence->enemy_def_id,
                          enemy && !enemy->name.empty()
                              ? enemy->name
                              : fmt::format("Enemy {}", sequence->enemy_def_id),
                          0});
        // push_back may move the storage and invalidate the iterator, so it is taken again before
        // the amount is added.
        known = counts.end() - 1;
      }
      known->count += sequence->amount;
    }
  }
  return counts;
}

std::string DescribeStageEnemies(const std::vector<StageEnemyCount>& counts) {
  std::string text;
  // The separator goes before every entry but the first, so an empty list gives an empty text.
  for (const StageEnemyCount& entry : counts)
    text += fmt::format("{}{} {}", text.empty() ? "" : ", ", entry.count, entry.name);
  return text;
}

}  // namespace tw::game
