// The board: its size, the objects placed on its cells and a cache of plan objects by id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/data/definition.hpp"
#include "game/data/plan_object_definition.hpp"
#include "game/type_module.hpp"

namespace tw::game {

// One plan object on one cell; every placement belongs to the board that is built.
class PlanPlacementDefinition : public Definition {
 public:
  int32_t x = 0;
  int32_t y = 0;
  int32_t plan_object_def_id = 0;
  TW_DATA_FIELDS(PlanPlacementDefinition, Definition, x, y, plan_object_def_id)
};

class GameplanDefinition : public Definition {
 public:
  // Boards beyond this many cells are data errors, not allocations.
  static constexpr int64_t kMaxCells = 1'000'000;

  int32_t size_x = 0;
  int32_t size_y = 0;
  TW_DATA_FIELDS(GameplanDefinition, Definition, size_x, size_y)

  // True when both sizes are positive and the board has at most kMaxCells cells.
  bool HasValidSize() const;
  // A new array of size_x × size_y plan-object ids, cell (x, y) at x + y × size_x, 0 where no
  // placement stands; a later placement on a cell replaces an earlier one. A placement outside
  // the board is a data error, logged and skipped; an invalid size gives an empty array and a
  // logged data error.
  std::vector<int32_t> GetPlanObjectDefIds() const;
  // Through a cache that also keeps misses.
  std::shared_ptr<PlanObjectDefinition> GetPlanObject(int32_t planObjectDefId) const;

 private:
  mutable std::map<int32_t, std::shared_ptr<PlanObjectDefinition>> _planObjectCache;
};

}  // namespace tw::game
