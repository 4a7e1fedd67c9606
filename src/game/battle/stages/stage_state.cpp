// Stage, wave and sequence progress.
#include "game/battle/stages/stage_state.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "game/data/definitions_manager.hpp"

namespace tw::game {

WaveDefinition GetWave(const DefinitionsManager& definitions, int32_t defId) {
  WaveDefinition wave;
  wave.def_id = defId;
  if (const auto* sequences = definitions.GetDefinitions<SequenceDefinition>())
    for (const auto& sequence : *sequences)
      if (sequence->wawe_id == defId) wave.spawnSequences.push_back(sequence);
  return wave;
}

SequenceState SequenceState::Begin(std::shared_ptr<SequenceDefinition> definition) {
  float cooldown = definition->cooldown;
  return {std::move(definition), 0, cooldown};
}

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

StageState::StageState(std::shared_ptr<StageDefinition> definition,
                       std::vector<WaveDefinition> waves, EnemySpawner& spawner)
    : _stageDefinition(std::move(definition)),
      _waves(std::move(waves)),
      _spawner(spawner),
      _wave(*WaveState::Begin(_waves.front())) {}

namespace {

int32_t EnemiesOfSequences(const WaveDefinition& wave, size_t from) {
  int32_t total = 0;
  for (size_t i = from; i < wave.spawnSequences.size(); ++i)
    total += std::max(wave.spawnSequences[i]->amount, 0);
  return total;
}

}  // namespace

int32_t StageState::enemiesToCome() const {
  if (_finished) return 0;
  const SequenceState& sequence = _wave.sequence;
  int32_t total = std::max(sequence.definition->amount - sequence.count, 0);
  total += EnemiesOfSequences(_wave.wave, static_cast<size_t>(_wave.index) + 1);
  int32_t perCycle = 0;
  for (size_t i = 0; i < _waves.size(); ++i) {
    int32_t ofWave = EnemiesOfSequences(_waves[i], 0);
    perCycle += ofWave;
    if (static_cast<int32_t>(i) > _index) total += ofWave;
  }
  return total + perCycle * (kCycles - 1 - _cycle);
}

bool StageState::Progress(float frameTime) {
  float left = _wave.Progress(_timeScale * frameTime, _spawner);
  while (true) {
    if (_finished) return false;  // the exhausted wave has had its call
    if (left < 0) return true;
    ++_index;
    if (_index >= static_cast<int32_t>(_waves.size())) {
      ++_cycle;
      if (_cycle >= kCycles) {
        _finished = true;
        return false;
      }
      _index = 0;
      _timeScale += kCycleSpeedUp;
    }
    _wave = *WaveState::Begin(_waves[static_cast<size_t>(_index)]);
    left = _wave.Progress(left, _spawner);
  }
}

}  // namespace tw::game
