// Whether a complete board can be played: every tile reaches an exit, every hero slot stands
// beside the road the enemies walk, and every exit a card can place drops on open ground.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/direction.hpp"
#include "game/data/gameplan_definition.hpp"
#include "game/data/plan_object_definition.hpp"

namespace tw::game {

struct BoardRouteProblem {
  enum class Where { Gameplan, Placement, PlanObjectPlaceableOn };
  Where where;
  size_t index;  // of the placement or the plan object; unused for the gameplan
  std::string message;
};

// What the check reads: a board whose every cell holds a known plan object.
struct BoardRouteInput {
  const GameplanDefinition& plan;
  // One plan-object def_id per cell, cell (x, y) at x + y × size_x.
  const std::vector<int32_t>& cells;
  const std::vector<std::shared_ptr<PlanPlacementDefinition>>& placements;
  const std::vector<std::shared_ptr<PlanObjectDefinition>>& planObjects;
};

// Searches outward from the exits with the battle's own road search, so the road found is the
// one its enemies walk.
std::vector<BoardRouteProblem> CheckBoardRoutes(const BoardRouteInput& board);

// What that search finds, by cell index: the steps to the nearest exit (INT32_MAX for a cell
// that reaches none) and the direction on from the cell (meaningless without a path).
struct BoardRoutes {
  std::vector<int32_t> distance;
  std::vector<Direction> direction;
};
BoardRoutes SearchBoardRoutes(const BoardRouteInput& board);

}  // namespace tw::game
