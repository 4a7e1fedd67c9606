// The field lists of the records in hero_item_definition.hpp.
#include "game/data/hero_item_definition.hpp"

#include "common/data/field_binding.hpp"

namespace tw::game {

TW_DATA_FIELDS_BINDING(HeroItemDefinition)

}  // namespace tw::game
