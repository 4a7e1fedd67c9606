// The board facts: the cells from the placements, the road search, then the routes read off it.
#include "app/board_facts.hpp"

#include <map>
#include <string_view>
#include <vector>

#include "game/data/board_route_check.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/id_list.hpp"

namespace tw::app {
namespace {

using FactsJson = nlohmann::ordered_json;

// The switch has no default, so a compiler can warn when a new role is not handled. Empty leaves
// the switch and shares the final return with any value outside the enum.
std::string_view RoleName(game::TileContentType role) {
  switch (role) {
    case game::TileContentType::Destination:
      return "Destination";
    case game::TileContentType::Wall:
      return "Wall";
    case game::TileContentType::SpawnPoint:
      return "SpawnPoint";
    case game::TileContentType::Hero:
      return "Hero";
    case game::TileContentType::Empty:
      break;
  }
  return "Empty";
}

// Holds one plan's board while its facts are gathered. LayOut must have returned true before Facts
// is called, since Facts relies on filled cells with known plan objects. The data and the plan are
// kept by reference and must outlive this object, and the placement and plan object lists must be
// present, as BoardFacts checks.
class FactsOfBoard {
 public:
  FactsOfBoard(const game::DefinitionData& data, const game::GameplanDefinition& plan)
      : data_(data), plan_(plan) {}

  // False when a cell lacks a placement or names no plan object.
  bool LayOut() {
    const size_t count = static_cast<size_t>(plan_.size_x) * static_cast<size_t>(plan_.size_y);
    cells_.assign(count, 0);
    // Kept apart from cells_, whose starting value 0 could also be a plan object's id.
    std::vector<bool> covered(count, false);
    // For a repeated def_id the first definition is kept.
    for (const auto& object : *data_.Plan_objects) objects_.try_emplace(object->def_id, object);
    for (const auto& placement : *data_.Plan_placements) {
      // Checked before the index is computed, so no write lands outside cells_, and RoleOf can
      // later look up every cell's id without throwing.
      if (placement->x < 0 || placement->x >= plan_.size_x || placement->y < 0 ||
          placement->y >= plan_.size_y || !objects_.contains(placement->plan_object_def_id))
        return false;
      const size_t index = IndexOf(placement->x, placement->y);
      // When two placements name the same cell, the later one wins.
      cells_[index] = placement->plan_object_def_id;
      covered[index] = true;
    }
    for (bool cell : covered)
      if (!cell) return false;
    return true;
  }

  FactsJson Facts() const {
    const game::BoardRoutes routes = Search(cells_);
    FactsJson tiles = FactsJson::array();
    for (size_t i = 0; i < cells_.size(); ++i) {
      // An unreached tile gets null for both distance and direction. An exit has distance 0 and a
      // null direction, because there is no next step from it.
      const bool reached = routes.distance[i] != kNoPath;
      tiles.push_back({{"plan_object", cells_[i]},
                       {"role", RoleName(RoleOf(cells_[i]))},
                       {"distance", reached ? FactsJson(routes.distance[i]) : FactsJson()},
                       {"direction", reached && routes.distance[i] != 0
                                         ? FactsJson(static_cast<int>(routes.direction[i]))
                                         : FactsJson()}});
    }
    FactsJson entrances = FactsJson::array();
    for (size_t spawn : Entrances())
      entrances.push_back({{"tile", spawn}, {"route", Route(routes, spawn)}});
    return {{"gameplan", plan_.def_id},
            {"columns", plan_.size_x},
            {"rows", plan_.size_y},
            {"tiles", std::move(tiles)},
            {"entrances", std::move(entrances)},
            {"card_exits", CardExits()}};
  }

 private:
  static constexpr int32_t kNoPath = INT32_MAX;

  // Tiles are numbered row by row: on a plan 8 wide, cell (3, 2) is 3 + 2 * 8 = 19.
  size_t IndexOf(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(plan_.size_x);
  }
  game::TileContentType RoleOf(int32_t planObject) const { return objects_.at(planObject)->Type(); }
  // Takes the cells as an argument so that CardExits can search a changed copy of the board.
  game::BoardRoutes Search(const std::vector<int32_t>& cells) const {
    return game::SearchBoardRoutes({plan_, cells, *data_.Plan_placements, *data_.Plan_objects});
  }
  std::vector<size_t> Entrances() const {
    std::vector<size_t> entrances;
    for (size_t i = 0; i < cells_.size(); ++i)
      if (RoleOf(cells_[i]) == game::TileContentType::SpawnPoint) entrances.push_back(i);
    return entrances;
  }

  // The tiles from `start` to its exit, both included; empty when it reaches none.
  FactsJson Route(const game::BoardRoutes& routes, size_t start) const {
    FactsJson route = FactsJson::array();
    if (routes.distance[start] == kNoPath) return route;
    size_t at = start;
    route.push_back(at);
    // Follows each tile's direction until the distance is 0. The loop has no step limit and relies
    // on the search's directions leading to an exit. On a plan 8 wide, tile 19 is split back into
    // (3, 2), and North leads to (3, 3), tile 27.
    while (routes.distance[at] != 0) {
      const int32_t x = static_cast<int32_t>(at % static_cast<size_t>(plan_.size_x));
      const int32_t y = static_cast<int32_t>(at / static_cast<size_t>(plan_.size_x));
      switch (routes.direction[at]) {
        case game::Direction::North:
          at = IndexOf(x, y + 1);
          break;
        case game::Direction::East:
          at = IndexOf(x + 1, y);
          break;
        case game::Direction::South:
          at = IndexOf(x, y - 1);
          break;
        case game::Direction::West:
          at = IndexOf(x - 1, y);
          break;
      }
      route.push_back(at);
    }
    return route;
  }

  // Each exit a card can place drops on the first cell of the plan object it is placeable on;
  // with it open, each entrance's route may be shorter.
  FactsJson CardExits() const {
    FactsJson exits = FactsJson::array();
    for (const auto& object : *data_.Plan_objects) {
      if (object->Type() != game::TileContentType::Destination) continue;
      // Only the first id in the list is used; an exit whose list yields no ids is left out.
      const game::IdListParse onto = game::ParseIdList(object->is_placeable_on_id);
      if (onto.ids.empty()) continue;
      // Optional, since tile 0 is a valid place to drop.
      std::optional<size_t> drop;
      // First in the order of the placement list, which need not be the lowest tile number.
      for (const auto& placement : *data_.Plan_placements)
        if (placement->plan_object_def_id == onto.ids.front()) {
          drop = IndexOf(placement->x, placement->y);
          break;
        }
      if (!drop) continue;
      // A fresh copy for each exit, so each is measured alone against the original board.
      std::vector<int32_t> opened = cells_;
      opened[*drop] = object->def_id;
      const game::BoardRoutes routes = Search(opened);
      FactsJson lengths = FactsJson::array();
      // Entrances are still read from cells_, so these lengths stand in the same order as the
      // "entrances" array in Facts; null marks an entrance with no route.
      for (size_t spawn : Entrances())
        lengths.push_back(routes.distance[spawn] == kNoPath ? FactsJson()
                                                            : FactsJson(routes.distance[spawn]));
      exits.push_back(
          {{"plan_object", object->def_id}, {"tile", *drop}, {"route_lengths", lengths}});
    }
    return exits;
  }

  const game::DefinitionData& data_;
  const game::GameplanDefinition& plan_;
  std::vector<int32_t> cells_;
  std::map<int32_t, std::shared_ptr<game::PlanObjectDefinition>> objects_;
};

}  // namespace

std::optional<nlohmann::ordered_json> BoardFacts(const game::DefinitionData& data,
                                                 int32_t gameplanId) {
  if (!data.Gameplans || !data.Plan_placements || !data.Plan_objects) return std::nullopt;
  for (const auto& plan : *data.Gameplans) {
    // A plan with the right id but an invalid size is passed over and the search goes on. The size
    // check also protects the multiplication in LayOut.
    if (plan->def_id != gameplanId || !plan->HasValidSize()) continue;
    FactsOfBoard board(data, *plan);
    // A matching plan that cannot be laid out ends the search with no facts, even if another entry
    // has the same id.
    if (!board.LayOut()) return std::nullopt;
    return board.Facts();
  }
  return std::nullopt;
}

}  // namespace tw::app
