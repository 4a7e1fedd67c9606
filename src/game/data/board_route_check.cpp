// The board's route check: a breadth-first search from every exit, the road from each entrance
// along it, then the hero slots and the cards' exits measured against that road.
#include "game/data/board_route_check.hpp"

#include <fmt/format.h>

#include <array>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "game/data/id_list.hpp"

namespace tw::game {
namespace {

// Marks a tile the search has not reached. Only reached tiles enter the queue, so 1 is never added
// to this value.
constexpr int32_t kNoPath = std::numeric_limits<int32_t>::max();

struct Step {
  int32_t dx, dy;
};
constexpr Step kNorth{0, 1}, kEast{1, 0}, kSouth{0, -1}, kWest{-1, 0};
// The search grows in a checkerboard of two orders, as the battle's board search does, which
// keeps routes straight; the road found is then the one enemies walk.
constexpr std::array<Step, 4> kOddOrder{kNorth, kSouth, kEast, kWest};
// The exact reverse of the odd order. The first tile to reach a neighbour claims it, so the order
// decides between equally short routes: from an exit at (0, 0), east (1, 0) is queued before north
// (0, 1), and (1, 0) then claims (1, 1), whose route runs south and then west.
constexpr std::array<Step, 4> kEvenOrder{kWest, kEast, kSouth, kNorth};
constexpr std::array<Step, 4> kSides{kNorth, kEast, kSouth, kWest};

// One check of one board. The constructor turns cells into roles, Search fills next_ and
// distance_, and CollectRoad follows next_ to fill road_. Run is meant for a single call, as it
// moves the problems out.
class RouteSearch {
 public:
  // When two plan objects share a def_id the first one gives the role. A cell whose id belongs to
  // no plan object makes at() throw, hence the input's demand for known objects.
  explicit RouteSearch(const BoardRouteInput& board) : board_(board) {
    std::map<int32_t, TileContentType> roleOf;
    for (const auto& object : board.planObjects) roleOf.try_emplace(object->def_id, object->Type());
    for (int32_t id : board.cells) roles_.push_back(roleOf.at(id));
    next_.assign(roles_.size(), std::nullopt);
    distance_.assign(roles_.size(), kNoPath);
  }

  std::vector<BoardRouteProblem> Run() {
    Search();
    // Needs only the roles and placements, so its problems are reported even when the tile check
    // below ends the run.
    CheckCardExits();
    // The road is only the battle's once every tile has its way to an exit.
    if (!CheckEveryTileReachesAnExit()) return std::move(problems_);
    // Without an entrance road_ is empty and every hero slot would be reported, so the slots are
    // then left unchecked.
    if (CollectRoad()) CheckHeroSlotsTouchTheRoad();
    return std::move(problems_);
  }

 private:
  int32_t width() const { return board_.plan.size_x; }
  int32_t height() const { return board_.plan.size_y; }
  // Row by row: on a board 5 wide, (3, 2) is tile 3 + 2 × 5 = 13, and XOf and YOf take it back as
  // 13 % 5 = 3 and 13 / 5 = 2. The caller keeps x and y on the board.
  size_t IndexOf(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width());
  }
  int32_t XOf(size_t tile) const {
    return static_cast<int32_t>(tile % static_cast<size_t>(width()));
  }
  int32_t YOf(size_t tile) const {
    return static_cast<int32_t>(tile / static_cast<size_t>(width()));
  }
  std::optional<size_t> Neighbour(size_t tile, Step step) const {
    const int32_t x = XOf(tile) + step.dx, y = YOf(tile) + step.dy;
    // Tested on x and y before the index is formed; otherwise a step east off one row would land
    // on the first tile of the next.
    if (x < 0 || x >= width() || y < 0 || y >= height()) return std::nullopt;
    return IndexOf(x, y);
  }
  bool Blocks(size_t tile) const {
    return roles_[tile] == TileContentType::Wall || roles_[tile] == TileContentType::Hero;
  }

  // Walls and hero slots are reached but lead nowhere further.
  void Search() {
    // All exits start together at distance 0, and the queue is first in, first out, so each tile
    // is first reached by a shortest way to its nearest exit.
    std::deque<size_t> front;
    for (size_t tile = 0; tile < roles_.size(); ++tile)
      if (roles_[tile] == TileContentType::Destination) {
        distance_[tile] = 0;
        front.push_back(tile);
      }
    while (!front.empty()) {
      const size_t tile = front.front();
      front.pop_front();
      const bool odd = ((XOf(tile) ^ YOf(tile)) & 1) != 0;
      for (Step step : odd ? kOddOrder : kEvenOrder) {
        auto neighbour = Neighbour(tile, step);
        if (!neighbour || distance_[*neighbour] != kNoPath) continue;
        // Points back toward the exit, the direction in which CollectRoad walks.
        next_[*neighbour] = tile;
        distance_[*neighbour] = distance_[tile] + 1;
        // A wall beside a reached tile has its distance and passes the tile check; one enclosed
        // wholly by walls or hero slots is never reached and counts as cut off.
        if (!Blocks(*neighbour)) front.push_back(*neighbour);
      }
    }
  }

  void AddToGameplan(std::string message) {
    problems_.push_back({BoardRouteProblem::Where::Gameplan, 0, std::move(message)});
  }

  bool CheckEveryTileReachesAnExit() {
    std::vector<size_t> cutOff;
    for (size_t tile = 0; tile < roles_.size(); ++tile)
      if (distance_[tile] == kNoPath) cutOff.push_back(tile);
    if (cutOff.empty()) return true;
    // An exit has distance 0, so every tile being cut off means there is no exit at all; one
    // message then replaces the list of cells.
    if (cutOff.size() == roles_.size()) {
      AddToGameplan("has no exit: no tile leads anywhere");
      return false;
    }
    // With 15 tiles cut off, 12 are listed, followed by "and 3 more".
    constexpr size_t kShown = 12;
    std::string cells;
    for (size_t i = 0; i < std::min(cutOff.size(), kShown); ++i)
      cells += fmt::format("{}({}, {})", i ? ", " : "", XOf(cutOff[i]), YOf(cutOff[i]));
    if (cutOff.size() > kShown) cells += fmt::format(" and {} more", cutOff.size() - kShown);
    AddToGameplan(
        fmt::format("{} reach{} no exit: {}",
                    cutOff.size() == 1 ? "1 tile" : fmt::format("{} tiles", cutOff.size()),
                    cutOff.size() == 1 ? "es" : "", cells));
    return false;
  }

  // False when the board has no entrance, so no road.
  bool CollectRoad() {
    bool anyEntrance = false;
    for (size_t tile = 0; tile < roles_.size(); ++tile) {
      if (roles_[tile] != TileContentType::SpawnPoint) continue;
      // The walk below takes in the entrance and the exit too; an exit has no next_, which ends
      // it.
      anyEntrance = true;
      // Routes that meet share the rest of their way.
      for (std::optional<size_t> at = tile; at && road_.insert(*at).second;) at = next_[*at];
    }
    if (!anyEntrance) AddToGameplan("has no entrance: no enemy can appear");
    return anyEntrance;
  }

  // Each hero slot on the board, named by the placement that put it there.
  void CheckHeroSlotsTouchTheRoad() {
    for (size_t i = 0; i < board_.placements.size(); ++i) {
      const PlanPlacementDefinition& placement = *board_.placements[i];
      const size_t tile = IndexOf(placement.x, placement.y);
      // A cell may hold another object than this placement's, and then the placement is passed
      // over. Its x and y must lie on the board, as IndexOf does not check them.
      if (board_.cells[tile] != placement.plan_object_def_id ||
          roles_[tile] != TileContentType::Hero)
        continue;
      bool touches = false;
      // Only the four sides count; a road tile touching at a corner does not help.
      for (Step step : kSides)
        if (auto neighbour = Neighbour(tile, step); neighbour && road_.contains(*neighbour))
          touches = true;
      if (!touches)
        problems_.push_back({BoardRouteProblem::Where::Placement, i,
                             fmt::format("the hero slot at x {}, y {} touches no road tile: its "
                                         "hero would stand where no enemy walks",
                                         placement.x, placement.y)});
    }
  }

  // A card's exit drops on the first cell holding the plan object it is placeable on.
  void CheckCardExits() {
    for (size_t i = 0; i < board_.planObjects.size(); ++i) {
      const PlanObjectDefinition& object = *board_.planObjects[i];
      if (object.Type() != TileContentType::Destination) continue;
      const IdListParse onto = ParseIdList(object.is_placeable_on_id);
      // An exit with no ids here has no drop cell to check. Otherwise only the first id matters.
      if (onto.ids.empty()) continue;
      const PlanPlacementDefinition* drop = nullptr;
      for (const auto& placement : board_.placements)
        if (placement->plan_object_def_id == onto.ids.front()) {
          // First in the order of the placements, not of the cells.
          drop = placement.get();
          break;
        }
      if (drop == nullptr) {
        AddToPlaceableOn(i, fmt::format("plan object {} stands on no cell, so a card placing "
                                        "this exit has nowhere to drop",
                                        onto.ids.front()));
        continue;
      }
      // Read from the cell rather than from the placement's object, so it is what the board really
      // holds there.
      const TileContentType role = roles_[IndexOf(drop->x, drop->y)];
      if (role != TileContentType::Empty)
        AddToPlaceableOn(i, fmt::format("the card's drop cell x {}, y {} holds {}; an exit can "
                                        "only open on open ground",
                                        drop->x, drop->y, RoleName(role)));
    }
  }

  void AddToPlaceableOn(size_t index, std::string message) {
    problems_.push_back(
        {BoardRouteProblem::Where::PlanObjectPlaceableOn, index, std::move(message)});
  }

  static std::string_view RoleName(TileContentType role) {
    switch (role) {
      case TileContentType::Empty:
        return "open ground";
      case TileContentType::Destination:
        return "an exit";
      case TileContentType::Wall:
        return "a wall";
      case TileContentType::SpawnPoint:
        return "an entrance";
      case TileContentType::Hero:
        return "a hero slot";
    }
    return "a tile";
  }

  // Only referred to, so the board must outlive the search.
  const BoardRouteInput& board_;
  std::vector<TileContentType> roles_;
  // The next tile on the way to the exit; empty for exits and for tiles not reached.
  std::vector<std::optional<size_t>> next_;
  std::vector<int32_t> distance_;
  std::set<size_t> road_;
  std::vector<BoardRouteProblem> problems_;
};

}  // namespace

std::vector<BoardRouteProblem> CheckBoardRoutes(const BoardRouteInput& board) {
  return RouteSearch(board).Run();
}

}  // namespace tw::game
