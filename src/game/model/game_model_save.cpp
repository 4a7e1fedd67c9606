// Lookups on the saved game's progress records.
#include "game/model/game_model_save.hpp"

#include "common/data/field_binding.hpp"

namespace tw::game {

TW_DATA_FIELDS_BINDING(HeroItemSaveData)
TW_DATA_FIELDS_BINDING(HeroSaveData)
TW_DATA_FIELDS_BINDING(GameModelSave)

HeroItemSaveData* HeroSaveData::FindItem(int32_t itemDefId) const {
  for (const auto& item : items)
    if (item && item->defId == itemDefId) return item.get();
  return nullptr;
}

}  // namespace tw::game
