// Fuzz target for the save loader: any bytes as the save file's text are read into a saved game
// or refused with a SaveFileError, and a saved game that was read writes a text that reads back
// to the same saved game.
#include "fuzz_support.hpp"
#include "game/model/gold_text.hpp"
#include "game/model/save_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::QuietLog();
  std::shared_ptr<tw::game::GameModelSave> save;
  try {
    save = tw::game::ReadSaveFileText(tw::fuzz::Text(data, size));
  } catch (const tw::game::SaveFileError&) {
    return 0;
  }
  tw::fuzz::Check(save != nullptr);
  (void)tw::game::ParseGoldText(save->gold_amount);
  const std::string written = tw::game::SaveFileText(*save);
  auto reread = tw::game::ReadSaveFileText(written);
  tw::fuzz::Check(tw::game::SaveFileText(*reread) == written);
  return 0;
}
