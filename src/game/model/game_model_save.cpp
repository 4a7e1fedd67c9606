// Lookups on the saved game's progress records.
#include "game/model/game_model_save.hpp"

namespace tw::game {

HeroItemSaveData* HeroSaveData::FindItem(int32_t itemDefId) const {
  for (const auto& item : items)
    if (item && item->defId == itemDefId) return item.get();
  return nullptr;
}

}  // namespace tw::game
