// Stage, wave and sequence progress.
#include "game/battle/stages/stage_state.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "game/data/definitions_manager.hpp"

namespace tw::game {

// Runs a stage by handing frame time down from StageState to the current WaveState and on to its
// SequenceState, which asks the EnemySpawner for enemies. Each level's Progress below StageState
// returns -1 while running or else the unused time, which the level above feeds to the next
// sequence or wave, so a long frame loses none. GetWave gathers a wave's sequences from the
// registry. StageState::Begin does so for every wave up front, since later steps dereference
// WaveState::Begin's result without looking.
WaveDefinition GetWave(const DefinitionsManager& definitions, int32_t defId) {
  WaveDefinition wave;
  wave.def_id = defId;
  if (const auto* sequences = definitions.GetDefinitions<SequenceDefinition>())
    for (const auto& sequence : *sequences)
      if (sequence->wawe_id == defId) wave.spawnSequences.push_back(sequence);
  return wave;
}

SequenceState SequenceState::Begin(std::shared_ptr<SequenceDefinition> definition) {
  // Read before the move on the next line, after which definition is null.
  float cooldown = definition->cooldown;
  return {std::move(definition), 0, cooldown};
}

// With an interval of 2 and an amount of 3, enemies come at 0, 2 and 4 seconds and the sequence
// ends at 6; a frame reaching 6.5 returns 0.5. One long frame can spawn several enemies.
float SequenceState::Progress(float deltaTime, EnemySpawner& spawner) {
  cooldown += deltaTime;
  while (cooldown >= definition->cooldown) {
    cooldown -= definition->cooldown;
    if (count >= definition->amount) return cooldown;
    ++count;
    spawner.SpawnEnemy(definition->enemy_def_id);
  }
  return -1;
}

std::optional<WaveState> WaveState::Begin(WaveDefinition wave) {
  if (wave.spawnSequences.empty()) return std::nullopt;
  // Copies the first sequence before wave is moved away.
  SequenceState first = SequenceState::Begin(wave.spawnSequences.front());
  return WaveState{std::move(wave), 0, std::move(first)};
}

float WaveState::Progress(float deltaTime, EnemySpawner& spawner) {
  float left = sequence.Progress(deltaTime, spawner);
  while (left >= 0) {
    ++index;
    if (index >= static_cast<int32_t>(wave.spawnSequences.size())) return left;
    sequence = SequenceState::Begin(wave.spawnSequences[static_cast<size_t>(index)]);
    left = sequence.Progress(left, spawner);
  }
  return -1;
}

std::unique_ptr<StageState> StageState::Begin(std::shared_ptr<StageDefinition> stageDefinition,
                                              const DefinitionsManager& definitions,
                                              EnemySpawner& spawner) {
  if (!stageDefinition) return nullptr;
  if (!stageDefinition->HasReadableWaves()) {
    engine::log::Error("Stage {} cannot begin: its waves \"{}\" cannot be read",
                       stageDefinition->def_id, stageDefinition->waves);
    return nullptr;
  }
  std::vector<WaveDefinition> waves;
  for (int32_t waveId : stageDefinition->waveDefIds()) {
    waves.push_back(GetWave(definitions, waveId));
    if (waves.back().spawnSequences.empty()) {
      engine::log::Error("Stage {} cannot begin: wave {} has no spawn sequences",
                         stageDefinition->def_id, waveId);
      return nullptr;
    }
  }
  return std::unique_ptr<StageState>(
      new StageState(std::move(stageDefinition), std::move(waves), spawner));
}

// wave_ is built from waves_, so waves_ must stay declared before it; Begin has made sure the
// first wave has a sequence.
StageState::StageState(std::shared_ptr<StageDefinition> definition,
                       std::vector<WaveDefinition> waves, EnemySpawner& spawner)
    : stageDefinition_(std::move(definition)),
      waves_(std::move(waves)),
      spawner_(spawner),
      wave_(*WaveState::Begin(waves_.front())) {}

namespace {

int32_t EnemiesOfSequences(const WaveDefinition& wave, size_t from) {
  int32_t total = 0;
  for (size_t i = from; i < wave.spawnSequences.size(); ++i)
    total += std::max(wave.spawnSequences[i]->amount, 0);
  return total;
}

}  // namespace

int32_t StageState::enemiesToCome() const {
  if (finished_) return 0;
  const SequenceState& sequence = wave_.sequence;
  // An amount of 5 with 2 spawned leaves 3; a negative amount counts as none.
  int32_t total = std::max(sequence.definition->amount - sequence.count, 0);
  total += EnemiesOfSequences(wave_.wave, static_cast<size_t>(wave_.index) + 1);
  int32_t perCycle = 0;
  for (size_t i = 0; i < waves_.size(); ++i) {
    int32_t ofWave = EnemiesOfSequences(waves_[i], 0);
    perCycle += ofWave;
    if (static_cast<int32_t>(i) > index_) total += ofWave;
  }
  return total + perCycle * (kCycles - 1 - cycle_);
}

bool StageState::Progress(float frameTime) {
  float left = wave_.Progress(timeScale_ * frameTime, spawner_);
  while (true) {
    // Tested before left, because the exhausted wave can return -1 here, which would read as still
    // running.
    if (finished_) return false;  // the exhausted wave has had its call
    if (left < 0) return true;
    ++index_;
    if (index_ >= static_cast<int32_t>(waves_.size())) {
      ++cycle_;
      if (cycle_ >= kCycles) {
        finished_ = true;
        return false;
      }
      index_ = 0;
      timeScale_ += kCycleSpeedUp;
    }
    // Begin gets a copy, so waves_ keeps its sequences for enemiesToCome and later cycles.
    wave_ = *WaveState::Begin(waves_[static_cast<size_t>(index_)]);
    left = wave_.Progress(left, spawner_);
  }
}

}  // namespace tw::game
