// The field lists of the records in zorbel_sample_data.hpp.
#include "game/data/zorbel_sample_data.hpp"

#include "common/data/field_binding.hpp"

namespace tw::game {

TW_DATA_FIELDS_BINDING(ZorbelCustomStruct)
TW_DATA_FIELDS_BINDING(ZorbelMainData)
TW_DATA_FIELDS_BINDING(ZorbelSessionData)

}  // namespace tw::game
