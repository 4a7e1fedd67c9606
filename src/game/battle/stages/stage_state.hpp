// A stage being played: its waves one after another, each wave's spawn sequences one after
// another, time handed down the levels and leftover time handed back up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/battle/stages/enemy_spawner.hpp"
#include "game/data/stage_definition.hpp"

namespace tw::game {

class DefinitionsManager;

// The sequences of one wave, in registry order. Built fresh each time a wave begins.
struct WaveDefinition {
  int32_t def_id = 0;
  std::vector<std::shared_ptr<SequenceDefinition>> spawnSequences;
};

// Every sequence of the registry whose wawe_id is `defId`.
WaveDefinition GetWave(const DefinitionsManager& definitions, int32_t defId);

struct SequenceState {
  std::shared_ptr<SequenceDefinition> definition;
  int32_t count = 0;   // enemies spawned so far
  float cooldown = 0;  // time collected towards the next spawn

  // count 0 and a full cooldown, so that the first enemy comes at once.
  static SequenceState Begin(std::shared_ptr<SequenceDefinition> definition);
  // -1 while running; once finished (one interval after the last spawn), the time left over.
  float Progress(float deltaTime, EnemySpawner& spawner);
};

struct WaveState {
  WaveDefinition wave;
  int32_t index = 0;
  SequenceState sequence;

  // Null when the wave has no sequence: it cannot begin.
  static std::optional<WaveState> Begin(WaveDefinition wave);
  // -1 while running; the time left over once its last sequence has finished.
  float Progress(float deltaTime, EnemySpawner& spawner);
};

class StageState {
 public:
  // Null, with the reason logged, when the stage cannot begin: its waves are empty or
  // unreadable, or one of its wave ids has no sequence. All waves are checked here, so that a
  // stage never stops halfway for want of a wave.
  static std::unique_ptr<StageState> Begin(std::shared_ptr<StageDefinition> stageDefinition,
                                           const DefinitionsManager& definitions,
                                           EnemySpawner& spawner);

  // Advances by `frameTime` × the stage's time scale: true while the stage runs, false once its
  // last wave has finished (and at once on every later call, spawning nothing).
  bool Progress(float frameTime);

  const StageDefinition& stageDefinition() const { return *stageDefinition_; }
  bool finished() const { return finished_; }
  int32_t index() const { return index_; }
  // The number of waves a cycle plays.
  int32_t waveCount() const { return static_cast<int32_t>(waves_.size()); }
  // The enemies the stage's sequences have still to spawn: the rest of the current sequence,
  // the wave's later sequences, the later waves and any later cycle.
  int32_t enemiesToCome() const;

 private:
  StageState(std::shared_ptr<StageDefinition> definition, std::vector<WaveDefinition> waves,
             EnemySpawner& spawner);

  std::shared_ptr<StageDefinition> stageDefinition_;
  std::vector<WaveDefinition> waves_;  // one per wave id, in play order
  EnemySpawner& spawner_;
  int32_t cycle_ = 0;
  int32_t index_ = 0;
  float timeScale_ = 1;
  WaveState wave_;
  bool finished_ = false;

  static constexpr int32_t kCycles = 1;
  static constexpr int32_t kCycleSpeedUp = 0;
};

}  // namespace tw::game
