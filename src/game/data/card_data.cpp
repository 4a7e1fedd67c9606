// The field lists of the records in card_data.hpp.
#include "game/data/card_data.hpp"

#include "common/data/field_binding.hpp"

namespace tw::game {

TW_DATA_FIELDS_BINDING(CardData)

}  // namespace tw::game
