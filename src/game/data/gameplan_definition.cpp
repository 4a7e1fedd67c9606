// The board's cell map and its plan-object cache.
#include "game/data/gameplan_definition.hpp"

#include "common/data/field_binding.hpp"
#include "game/data/data_error.hpp"
#include "game/data/definitions_manager.hpp"

namespace tw::game {

// Builds the board's cell map from the placement list and looks up plan objects by id.
// GetPlanObjectDefIds builds its array anew on each call, whereas GetPlanObject fills a mutable
// cache, so even a const call can change the object.
TW_DATA_FIELDS_BINDING(PlanPlacementDefinition)
TW_DATA_FIELDS_BINDING(GameplanDefinition)

bool GameplanDefinition::HasValidSize() const {
  // Multiplied in 64 bits, because a product such as 100000 × 100000 does not fit in 32.
  return size_x > 0 && size_y > 0 &&
         static_cast<int64_t>(size_x) * static_cast<int64_t>(size_y) <= kMaxCells;
}

std::vector<int32_t> GameplanDefinition::GetPlanObjectDefIds() const {
  if (!HasValidSize()) {
    LogDataError("gameplan {} has size {} x {}; a board needs 1 to {} cells", def_id, size_x,
                 size_y, kMaxCells);
    return {};
  }
  std::vector<int32_t> cells(static_cast<size_t>(size_x) * static_cast<size_t>(size_y), 0);
  const auto* placements = GetDefinitions<PlanPlacementDefinition>();
  if (placements == nullptr) {
    LogDataError("gameplan {} has no placements: the Plan_placements list is missing", def_id);
    return cells;
  }
  for (const auto& placement : *placements) {
    // Both axes are tested before the index is formed: on a board 4 wide, x 5, y 0 would otherwise
    // land on index 5, which is cell (1, 1).
    if (placement->x < 0 || placement->x >= size_x || placement->y < 0 || placement->y >= size_y) {
      LogDataError("placement {} at x {}, y {} lies outside gameplan {} of {} x {}; it is skipped",
                   placement->def_id, placement->x, placement->y, def_id, size_x, size_y);
      continue;
    }
    cells[static_cast<size_t>(placement->x) +
          static_cast<size_t>(placement->y) * static_cast<size_t>(size_x)] =
        placement->plan_object_def_id;
  }
  return cells;
}

std::shared_ptr<PlanObjectDefinition> GameplanDefinition::GetPlanObject(
    int32_t planObjectDefId) const {
  auto cached = _planObjectCache.find(planObjectDefId);
  if (cached != _planObjectCache.end()) return cached->second;
  auto found = GetDefinition<PlanObjectDefinition>(planObjectDefId);
  // Entries are not refreshed, so an id missed once stays missed for this object.
  _planObjectCache.emplace(planObjectDefId, found);
  return found;
}

}  // namespace tw::game
