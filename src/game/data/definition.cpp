// Reaching the player's progress from a record.
#include "game/data/definition.hpp"

#include "common/app/app_controller.hpp"
#include "common/data/field_binding.hpp"
#include "game/data/player_progress.hpp"

namespace tw::game {

TW_DATA_FIELDS_BINDING(Definition)

const IPlayerProgress* Definition::playerProgress() const {
  return common::ExtensionOf<IPlayerProgress>(app());
}

}  // namespace tw::game
