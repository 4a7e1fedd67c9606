// Reading a stage's wave list.
#include "game/data/stage_definition.hpp"

#include "common/data/field_binding.hpp"
#include "engine/log.hpp"
#include "game/data/data_error.hpp"
#include "game/data/id_list.hpp"

namespace tw::game {

// Fills a stage's cached wave ids and its readable flag in one parse, run by whichever accessor is
// called first. Wave text changed after that parse is not read again.
TW_DATA_FIELDS_BINDING(SequenceDefinition)
TW_DATA_FIELDS_BINDING(StageDefinition)

void StageDefinition::ParseWaves() const {
  if (waves.empty()) {
    engine::log::Error("empty waves in stage {}!", def_id);
    // An engaged but empty list marks the parse as done, so later calls neither parse nor log
    // again.
    _wave_def_ids.emplace();
    wavesReadable_ = false;
    return;
  }
  IdListParse parsed = ParseIdList(waves);
  for (const std::string& piece : parsed.unreadable)
    LogDataError("stage {} has waves \"{}\" whose piece \"{}\" is not a wave id", def_id, waves,
                 piece);
  wavesReadable_ = parsed.ok();
  _wave_def_ids = std::move(parsed.ids);
}

const std::vector<int32_t>& StageDefinition::waveDefIds() const {
  if (!_wave_def_ids) ParseWaves();
  return *_wave_def_ids;
}

bool StageDefinition::HasReadableWaves() const {
  // Called for its side effect: only a parse sets the flag.
  waveDefIds();
  return wavesReadable_;
}

}  // namespace tw::game
