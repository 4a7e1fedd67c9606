// The field lists of the records in config_data.hpp.
#include "game/data/config_data.hpp"

#include "common/data/field_binding.hpp"

namespace tw::game {

TW_DATA_FIELDS_BINDING(ConfigData)

}  // namespace tw::game
