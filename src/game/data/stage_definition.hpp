// A stage and the spawn sequences its waves are made of.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/definition.hpp"
#include "game/type_module.hpp"

namespace tw::game {

// One spawn sequence of a wave: `amount` enemies of one kind, `cooldown` seconds apart.
class SequenceDefinition : public Definition {
 public:
  int32_t wawe_id = 0;  // the wave it belongs to; the data spells the key "wawe_id"
  int32_t enemy_def_id = 0;
  int32_t amount = 0;
  float cooldown = 0.0f;
  TW_DATA_FIELDS(SequenceDefinition, Definition, wawe_id, enemy_def_id, amount, cooldown)
};

class StageDefinition : public Definition {
 public:
  std::string stage_name;
  std::string waves;  // comma-separated wave ids (values of wawe_id), in play order
  int32_t next_stage_def_id = 0;
  int32_t gem_reward = 0;
  TW_DATA_FIELDS(StageDefinition, Definition, stage_name, waves, next_stage_def_id, gem_reward)

  // `waves` parsed on first use and kept. Empty waves log "empty waves in stage {def_id}!"; a
  // piece that is not an integer is a data error, and such a stage counts as unreadable.
  const std::vector<int32_t>& waveDefIds() const;
  int32_t waveCount() const { return static_cast<int32_t>(waveDefIds().size()); }
  // False when `waves` is empty or has a piece that is not an integer: the stage cannot begin.
  bool HasReadableWaves() const;

 private:
  void ParseWaves() const;

  mutable std::optional<std::vector<int32_t>> _wave_def_ids;
  mutable bool wavesReadable_ = false;
};

}  // namespace tw::game
