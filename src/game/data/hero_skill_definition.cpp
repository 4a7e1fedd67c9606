// The field lists of the records in hero_skill_definition.hpp.
#include "game/data/hero_skill_definition.hpp"

#include "common/data/field_binding.hpp"

namespace tw::game {

TW_DATA_FIELDS_BINDING(HeroSkillDefinition)

}  // namespace tw::game
