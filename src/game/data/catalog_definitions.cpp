// The field lists of the records in catalog_definitions.hpp.
#include "game/data/catalog_definitions.hpp"

#include "common/data/field_binding.hpp"

namespace tw::game {

TW_DATA_FIELDS_BINDING(PriceCategoryDefinition)
TW_DATA_FIELDS_BINDING(ShopItemDefinition)
TW_DATA_FIELDS_BINDING(ChestDefinition)
TW_DATA_FIELDS_BINDING(CurrencyDefinition)
TW_DATA_FIELDS_BINDING(PackDefinition)
TW_DATA_FIELDS_BINDING(ConstantDefinition)

}  // namespace tw::game
