// The save file's text: one JSON object without white space, keys in the saved game's field order.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/game_model_save.hpp"

namespace tw::game {

// A save text that cannot be read; the message says where and why.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Empty hero slots are not written.
std::string SaveFileText(const GameModelSave& save);

// A new record overwritten by the keys the text holds. Keys it does not know are ignored; keys
// that are absent or null keep the new-record values; a hero or item entry that is null or has
// no "defId" is an empty entry and restores nothing. Whole numbers may be written with a
// fraction of zero (3.0), and gold with white space around it, a "+", or as a JSON integer. A
// field that still has the wrong type or range keeps its new-record value and is described in
// `badFields` ("heroes[1].level: expected ..."); an entry that is not an object is empty.
// Throws SaveFileError when the text is not one whole JSON object.
std::shared_ptr<GameModelSave> ReadSaveFileText(std::string_view text,
                                                std::vector<std::string>* badFields = nullptr);

}  // namespace tw::game
