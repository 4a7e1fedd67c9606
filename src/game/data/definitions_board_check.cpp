// The board check: sizes, the cover of the cells by placements, then the routes.
#include "game/data/definitions_board_check.hpp"

#include <fmt/format.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "game/data/board_route_check.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definition_paths.hpp"

namespace tw::game {
namespace {

// Gathers problems in one list while narrowing what it looks at: first the ids the placements
// name, then each gameplan's size and cover, and finally the routes of boards that passed. A board
// that fails one stage skips the later ones that rely on it, but the other boards are still
// checked. An instance is good for one Run, which moves the list out.
class BoardCheck {
 public:
  explicit BoardCheck(const DefinitionData& data) : data_(data) {}

  std::vector<DefinitionProblem> Run() {
    CheckBoards();
    return std::move(problems_);
  }

 private:
  void Add(std::string path, std::string message) {
    problems_.push_back({std::move(path), std::move(message)});
  }

  void CheckBoards() {
    const auto* gameplans = Bound(data_.Gameplans);
    const auto* placements = Bound(data_.Plan_placements);
    // An unbound list ends the check silently, whereas a bound but empty one is reported as a
    // problem.
    if (gameplans == nullptr) return;
    if (gameplans->empty())
      Add(PathOf(ListName<GameplanDefinition>()), "holds no gameplan: no board can be built");
    const std::set<int32_t> planObjects = IdsOf(data_.Plan_objects);
    const std::string& placementList = ListName<PlanPlacementDefinition>();
    // With Plan_objects unbound, IdsOf returns an empty set and every placement would be reported
    // as naming no plan object, so the ids are compared only when both lists are bound.
    if (placements != nullptr && data_.Plan_objects) {
      for (size_t i = 0; i < placements->size(); ++i) {
        const int32_t id = (*placements)[i]->plan_object_def_id;
        if (!planObjects.contains(id))
          Add(PathOf(placementList, i, "plan_object_def_id"),
              fmt::format("names no plan object (id {})", id));
      }
    }
    // Each gameplan is held against the whole placement list, so a placement that fits one board
    // is still reported for a smaller one.
    for (size_t g = 0; g < gameplans->size(); ++g) CheckBoard(g, *(*gameplans)[g], placements);
  }

  void CheckBoard(size_t index, const GameplanDefinition& plan,
                  const std::vector<std::shared_ptr<PlanPlacementDefinition>>* placements) {
    const std::string& list = ListName<GameplanDefinition>();
    // Must precede the allocation below: cast to size_t, a negative size would turn into a huge
    // cell count.
    if (!plan.HasValidSize()) {
      Add(PathOf(list, index),
          fmt::format("has size {} x {}; a board needs 1 to {} cells", plan.size_x, plan.size_y,
                      GameplanDefinition::kMaxCells));
      return;
    }
    if (placements == nullptr) return;
    const std::string& placementList = ListName<PlanPlacementDefinition>();
    // The placement that first took each cell, to name it when another one lands there.
    std::vector<std::optional<size_t>> taken(static_cast<size_t>(plan.size_x) *
                                             static_cast<size_t>(plan.size_y));
    // Routes are searched only on a board whose every cell has exactly one placement.
    bool complete = true;
    for (size_t i = 0; i < placements->size(); ++i) {
      const PlanPlacementDefinition& placement = *(*placements)[i];
      // Both axes are tested because the cell index alone can hide an overrun: on a board 5 wide,
      // x 5, y 0 gives index 5, which is really cell x 0, y 1.
      if (placement.x < 0 || placement.x >= plan.size_x || placement.y < 0 ||
          placement.y >= plan.size_y) {
        Add(PathOf(placementList, i),
            fmt::format("x {}, y {} lies outside gameplan {} of {} x {}", placement.x, placement.y,
                        plan.def_id, plan.size_x, plan.size_y));
        complete = false;
        continue;
      }
      auto& cell = taken[static_cast<size_t>(placement.x) +
                         static_cast<size_t>(placement.y) * static_cast<size_t>(plan.size_x)];
      // The cell keeps its first placement, so if placements 3, 7 and 9 share a cell, both 7 and 9
      // are reported as landing on 3.
      if (cell) {
        Add(PathOf(placementList, i),
            fmt::format("cell x {}, y {} already holds placement {}; this one replaces it",
                        placement.x, placement.y, *cell));
        complete = false;
      } else {
        cell = i;
      }
    }
    // Gaps are reported on the gameplan, as there is no placement to point at.
    for (int32_t y = 0; y < plan.size_y; ++y)
      for (int32_t x = 0; x < plan.size_x; ++x)
        if (!taken[static_cast<size_t>(x) +
                   static_cast<size_t>(y) * static_cast<size_t>(plan.size_x)]) {
          Add(PathOf(list, index), fmt::format("cell x {}, y {} has no plan object", x, y));
          complete = false;
        }
    // CheckRoutes writes cells without testing bounds again, so it depends on complete having
    // ruled out placements off the board.
    if (complete) CheckRoutes(index, plan, *placements);
  }

  // Only a board whose every cell holds a known plan object can be searched.
  void CheckRoutes(size_t index, const GameplanDefinition& plan,
                   const std::vector<std::shared_ptr<PlanPlacementDefinition>>& placements) {
    const auto* objects = Bound(data_.Plan_objects);
    if (objects == nullptr) return;
    const std::set<int32_t> known = IdsOf(data_.Plan_objects);
    std::vector<int32_t> cells(static_cast<size_t>(plan.size_x) * static_cast<size_t>(plan.size_y));
    for (const auto& placement : placements) {
      // Returns without a report because CheckBoards has already added one for this id.
      if (!known.contains(placement->plan_object_def_id)) return;
      cells[static_cast<size_t>(placement->x) +
            static_cast<size_t>(placement->y) * static_cast<size_t>(plan.size_x)] =
          placement->plan_object_def_id;
    }
    for (BoardRouteProblem& problem : CheckBoardRoutes({plan, cells, placements, *objects})) {
      // Each kind of problem indexes a different list, so the path is chosen here; plan object 4
      // gives "/Plan_objects/4/is_placeable_on_id". A gameplan problem leaves its own index unused
      // and takes that of the board being checked.
      switch (problem.where) {
        case BoardRouteProblem::Where::Gameplan:
          Add(PathOf(ListName<GameplanDefinition>(), index), std::move(problem.message));
          break;
        case BoardRouteProblem::Where::Placement:
          Add(PathOf(ListName<PlanPlacementDefinition>(), problem.index),
              std::move(problem.message));
          break;
        case BoardRouteProblem::Where::PlanObjectPlaceableOn:
          Add(PathOf(ListName<PlanObjectDefinition>(), problem.index, "is_placeable_on_id"),
              std::move(problem.message));
          break;
      }
    }
  }

  // Held by reference, so the definitions must outlive the check.
  const DefinitionData& data_;
  std::vector<DefinitionProblem> problems_;
};

}  // namespace

std::vector<DefinitionProblem> CheckDefinitionBoards(const DefinitionData& data) {
  return BoardCheck(data).Run();
}

}  // namespace tw::game
