// The binding of DefinitionData's later record lists, compiled apart from definition_data.cpp.
#include "common/data/field_binding.hpp"
#include "game/data/definition_data.hpp"

TW_DATA_FIELDS_BINDING_REST(tw::game::DefinitionData, 8)
