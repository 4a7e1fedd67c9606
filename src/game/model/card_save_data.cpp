// The field lists of the records in card_save_data.hpp.
#include "game/model/card_save_data.hpp"

#include "common/data/field_binding.hpp"

namespace tw::game {

TW_DATA_FIELDS_BINDING(CardSaveData)

}  // namespace tw::game
